#include "artwork/circuit.h"

#include "artwork/raster.h"

namespace artwork {

QImage circuitDiagram()
{
    static const QImage image = Raster(190, 176).image();
    return image;
}

}  // namespace artwork
