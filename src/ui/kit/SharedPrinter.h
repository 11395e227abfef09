#pragma once

class QPrinter;

// The printer the running program prints on; the print settings window may change it, and the
// choice holds until the program ends.
namespace SharedPrinter {

QPrinter& printer();

} // namespace SharedPrinter
