#include "modellog.h"

Q_LOGGING_CATEGORY(lcModel, "kalmir.model", QtWarningMsg)
