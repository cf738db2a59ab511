#include "stage/network/SystemCertificates.h"

namespace stage {

const char* SystemCertificates::folder() {
#ifdef __ANDROID__
    // The system store: the only authorities an app's own libcurl can find on a phone.
    return "/system/etc/security/cacerts";
#else
    return nullptr;
#endif
}

}  // namespace stage
