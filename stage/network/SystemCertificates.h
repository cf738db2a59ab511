#pragma once

namespace stage {

// Where the platform keeps its certificate authorities when libcurl does not know it: on Android a
// folder of hashed PEM files (read with CURLOPT_CAPATH); nullptr where libcurl's own default holds.
class SystemCertificates {
  public:
    static const char* folder();
};

}  // namespace stage
