// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturelog.h"

Q_LOGGING_CATEGORY(lcPicture, "kalmir.picture", QtWarningMsg)
