#pragma once

#include <QString>

// Sound layer: plays a WAV file without waiting. Every failure (no file, no audio device, unreadable
// data) is ignored: a missing applause never stops the floor.
namespace Sound {

void playFile(const QString& path);

} // namespace Sound
