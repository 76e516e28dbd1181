#include "app/accessibility.h"

void describeForAccessibility(TForm1&) {}
void describeForAccessibility(TForm2&) {}
