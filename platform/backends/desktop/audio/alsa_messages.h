// Keeps ALSA's own messages off stderr.
//
// When SDL's audio output goes through ALSA and the machine has no sound card, ALSA prints
// several lines of its own ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'", ...)
// to stderr while SDL looks for a device. SDL's error text already names the failure, and the
// app reports it in its one line; ALSA's lines say nothing more. silenceAlsaMessages() gives
// ALSA a handler that drops every message, for the whole process; it must come before SDL's
// audio starts, since ALSA prints while the device is being opened. Calling it again does no
// harm.
#pragma once

namespace engine {

void silenceAlsaMessages();

}  // namespace engine
