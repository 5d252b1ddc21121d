#pragma once

#include <stdexcept>
#include <string>

// The one error type of the core: it carries the finished message text that the
// nearest handler shows (or drops, as the cell validators do).
class TabrixError : public std::runtime_error {
  public:
    explicit TabrixError(const std::string& message) : std::runtime_error(message) {}
};

// GCC takes MinGW's "printf" for the Microsoft C library's, which knows no %zu; the C
// library that MinGW's C++ uses (and FormatMessage with it) is the C99 one.
#if defined(__MINGW32__) && !defined(__clang__)
#define TABRIX_PRINTF_FORMAT gnu_printf
#else
#define TABRIX_PRINTF_FORMAT printf
#endif

// printf-style formatting for the message texts, which are given as printf formats.
std::string FormatMessage(const char* format, ...)
    __attribute__((format(TABRIX_PRINTF_FORMAT, 1, 2)));
