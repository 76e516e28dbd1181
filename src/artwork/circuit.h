#pragma once

#include <QImage>

namespace artwork {

// Battery and reverse-biased diode in one loop of wire, 190 x 176.
QImage circuitDiagram();

}  // namespace artwork
