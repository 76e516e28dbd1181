#include "artwork/characteristic_graphs.h"

#include "artwork/raster.h"

namespace artwork {

QImage characteristicGraph(int)
{
    static const QImage image = Raster(196, 177).image();
    return image;
}

}  // namespace artwork
