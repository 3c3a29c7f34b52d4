#pragma once

// A program started with standard input, output or error closed (`>&-`) would hand that
// descriptor to the next file it opens, and then write its messages into that file, or into
// the display's connection. The program fills the gaps before it opens anything.

namespace platform {

// Puts /dev/null on each of descriptors 0, 1 and 2 that is closed, opened the other way
// round (standard input for writing, output and error for reading), so that the descriptor
// stays taken and still fails every use with EBADF, as the closed one did: a state dump
// asked of a closed standard output is an error, not a write into nothing. Open ones are
// left as they are. False if /dev/null could not be opened; no file is safe to open then.
bool FillClosedStandardDescriptors();

} // namespace platform
