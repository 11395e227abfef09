/*
 * Holds one QPrinter for the whole program, made on first use and kept until it exits.
 */
#include "SharedPrinter.h"

#include <QPrinter>

namespace SharedPrinter {

QPrinter& printer()
{
    static QPrinter shared(QPrinter::HighResolution);
    return shared;
}

} // namespace SharedPrinter
