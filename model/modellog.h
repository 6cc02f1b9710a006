// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// Why an answer file could not be read or a folder not be listed: the path and the system's
// reason, for a user's report. The messages the user sees stay as they are; these lines are quiet
// unless asked for, e.g. QT_LOGGING_RULES="kalmir*=true".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcModel)
