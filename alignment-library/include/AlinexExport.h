// Alinex: what the shared library exports. The library is built with every symbol hidden; the
// classes and functions of its interface carry ALINEX_API, everything else stays inside.
#ifndef ALINEX_EXPORT_H
#define ALINEX_EXPORT_H

#if defined(__GNUC__) || defined(__clang__)
#define ALINEX_API __attribute__((visibility("default")))
#else
#define ALINEX_API
#endif

#endif
