// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a picture could not be written: the path and the system's reason, for a user's report.
// Quiet unless asked for, e.g. QT_LOGGING_RULES="kalmir*=true".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPicture)
