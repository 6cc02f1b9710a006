// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a broken promise ends the run with abort(), so that libFuzzer
// keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "Zusage verletzt: %s\n", promise);
        std::abort();
    }
}
