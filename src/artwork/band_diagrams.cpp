#include "artwork/band_diagrams.h"

#include "artwork/raster.h"

namespace artwork {

QImage bandDiagram(int)
{
    static const QImage image = Raster(866, 386).image();
    return image;
}

}  // namespace artwork
