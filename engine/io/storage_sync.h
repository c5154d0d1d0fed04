#pragma once

namespace engine {

// Makes what was just written to the data folder survive the program: natively the write is on
// disk already; in the browser the folder lives in memory and is copied to the page's
// persistent storage. Called after every whole-file write and appended line.
void persistWrittenFiles();

}  // namespace engine
