#pragma once

// What the fuzz targets share: the input as Qt text, and one way to stop on a fault. A fault
// aborts, so that libFuzzer keeps the input as a crash and the replay of a corpus fails on it.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace FuzzTarget {

[[noreturn]] inline void fault(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "fault: %s%s%s\n", what, detail.isEmpty() ? "" : ": ",
                 detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

// The input as it is, not copied: a read past its end is one the address sanitizer sees.
inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString utf8(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as UTF-16 code units in the machine's byte order, lone surrogates and all; an odd last
// byte is left out.
inline QString utf16(const uint8_t* data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    if (!text.isEmpty())
        std::memcpy(text.data(), data, size_t(text.size()) * sizeof(char16_t));
    return text;
}

inline QString typeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

// Runs `read`; `Expected` is how it turns an input down, any other exception is a fault.
template <class Expected, class Read> void refusalsOnly(Read&& read)
{
    try {
        read();
    } catch (const Expected&) {
    } catch (const std::exception& e) {
        fault("an exception the callers do not expect",
              typeName(typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    } catch (...) {
        fault("an exception that is no std::exception");
    }
}

} // namespace FuzzTarget
