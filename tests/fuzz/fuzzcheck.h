// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a broken promise ends the run with abort(), so that libFuzzer
// keeps the input that broke it; a scratch folder per process.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline void require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "Zusage verletzt: %s\n", promise);
        std::abort();
    }
}

// A new scratch folder "<$TMPDIR or /tmp>/<prefix>XXXXXX" of this process, so that parallel
// fuzzing jobs never share one.
inline std::string makeScratchFolder(const char* prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr, "Arbeitsordner angelegt");
    return pattern;
}
