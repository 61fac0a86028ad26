// The replay button's speaker, drawn from a vector: sharp at any size and any screen
// scale.
#pragma once

#include <QIcon>

namespace drobinek {

// A speaker with two sound waves, in the button's text colour (grey when disabled).
QIcon SpeakerIcon();

}  // namespace drobinek
