#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/web_request.h"

// How both web clients (libcurl natively, the page's fetch in the browser) word and sort what
// came back, so that a request reads the same in either build.
namespace engine::web_answer {

// Error texts can carry server-chosen bytes (a Location header, say): one clean line of at most
// 200 characters, control bytes shown as '?'.
std::string printable(std::string_view text);

struct Outcome {
  WebResult result = WebResult::Success;
  std::string error;
};

// An answer arrived with this final HTTP status: 400 and up is an HttpError, below 200 a
// ProtocolError, anything else a Success.
Outcome byStatus(int status);

// The answer's body passed the request's cap.
Outcome tooLarge(std::size_t cap);

}  // namespace engine::web_answer
