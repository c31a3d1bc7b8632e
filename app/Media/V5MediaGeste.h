#pragma once
// The media gestures a notch view can ask for.

enum class V5MediaGeste {
    bascule,    // play/pause toggle
    suivant,    // next track
    precedent,  // previous track
};
