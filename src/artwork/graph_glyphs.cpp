#include "artwork/graph_glyphs.h"
