#include "platform/backends/desktop/audio/alsa_messages.h"

#include <alsa/asoundlib.h>

namespace engine {

namespace {
// NOTE: ALSA's handler type is a C variadic function; the arguments are left unread.
void dropMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void silenceAlsaMessages() { snd_lib_error_set_handler(&dropMessage); }

}  // namespace engine
