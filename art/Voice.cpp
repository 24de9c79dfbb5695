/*
 * Converts MIDI note numbers to hertz: 69 gives 440, 81 gives 880.
 */
#include "art/Voice.h"

#include <cmath>

namespace art {

float Voice::MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace art
