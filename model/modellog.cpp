// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "modellog.h"

Q_LOGGING_CATEGORY(lcModel, "kalmir.model", QtWarningMsg)
