#include "dialogs/DialogSamples.h"

#include "dialogs/DialogGallery.h"

void DialogSamples::addTo() {}
