#pragma once

#include "Operations.h"

// The invoice window driven by keystrokes as a barcode scanner types them (offscreen): from the
// first key of a code to its line placed and the cursor on the next row. A scanner types the next
// code some 30 ms later.
QList<Operation> scanOperations(TDataMod& data, const BenchSamples& samples,
                                const BenchSetup& setup);
