// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KALMIRAuswgInfo.h"

#include <QLabel>
#include <QPushButton>

// Builds the window that FormActivate shows before it asks anything: four text labels and a
// warning sign at fixed places in a 544 by 399 window, with the OK button below them at y 312.
// Label4 starts at x 112 so that it stands beside the sign at x 24, y 224. The file name
// "KALMIR-Gruppe.jpg" that Label2 promises must stay the same as the base name the group window
// sets for its pictures.
Tkalmirauswginfofrm::Tkalmirauswginfofrm(QWidget* parent)
    : InfoWindow(parent, QSize(544, 399),
                 QStringLiteral("Informationen zur KALMIR-Gruppenauswertung")) {
    setObjectName(QStringLiteral("Tkalmirauswginfofrm"));
    Label1 = addTextLabel("Label1",
                          QStringLiteral("Bitte beachten Sie, dass alle auszuwertenden Dateien im "
                                         "selben Ordner liegen müssen und dass dort keine anderen "
                                         "Dateien liegen."),
                          QRect(24, 32, 480, 49));
    Label2 = addTextLabel("Label2",
                          QStringLiteral("Zum Start der Auswertung markieren Sie bitte eine "
                                         "beliebige Datei in diesem Ordner. Die Grafik der "
                                         "Gesamtauswertung wird als \"KALMIR-Gruppe.jpg\" im "
                                         "selben Ordner abgelegt."),
                          QRect(24, 80, 480, 57));
    addOkButton(QRect(184, 312, 153, 33));
    Label3 = addTextLabel("Label3",
                          QStringLiteral("Durch das Aktivieren der Einzelauswertungen werden die "
                                         "entsprechenden Grafiken erzeugt und im selben Ordner "
                                         "als .jpg-Dateien abgelegt. Der Dateiname lautet "
                                         "\"KALMIR-Gruppe-xx\", wobei xx für den entsprechenden "
                                         "Kompetenz-Bereich steht."),
                          QRect(24, 144, 480, 73));
    Label4 = addTextLabel(
        "Label4",
        QStringLiteral("Nicht aktivierte Einzelauswertungen erzeugen auch keine Grafiken!"),
        QRect(112, 232, 380, 41));
    Image1 = addWarningSign(QPoint(24, 224));
}
