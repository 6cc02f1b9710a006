// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Work a window needs only from its first expose on: done then, before the expose is delivered
// and paints the window, or from the event loop after it has been painted.
#pragma once

#include <functional>

class QWidget;

enum class FirstExpose { BeforePaint, AfterPaint };

// Calls `then` when `window` is exposed for the first time, `when` given. Nothing is called when
// the window is destroyed first.
void onFirstExpose(QWidget* window, FirstExpose when, std::function<void()> then);
