#include "artwork/detail_closeup.h"

#include "artwork/raster.h"

namespace artwork {

QImage detailCloseUp()
{
    static const QImage image = Raster(345, 333).image();
    return image;
}

QImage detailCloseUpWithArrow()
{
    return detailCloseUp();
}

}  // namespace artwork
