// The launch counter the library reports each parallel launch to, through a
// weak reference. Kept in a file of its own so that a host without it can be
// built from the other sources (the tests load the library in such a host).
#include "ka/standin.hpp"

extern "C" void bitfcnsNoteParallelLaunch() noexcept { kastandin::noteParallelLaunch(); }
