#include "picturelog.h"

Q_LOGGING_CATEGORY(lcPicture, "kalmir.picture", QtWarningMsg)
