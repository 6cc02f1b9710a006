// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KALMIRAuswInfo.h"

#include "artwork.h"

#include <QLabel>
#include <QPushButton>

// The window is 544 by 425 pixels; the maker's logo takes the box from x 400 to 529 and y 24 to
// 153, so Label1 and Label2, ending at x 377 and 385, stay left of it, and Label3, starting at y
// 168, runs below it out to x 504.
Tkalmirauswinfofrm::Tkalmirauswinfofrm(QWidget* parent)
    : InfoWindow(parent, QSize(544, 425), QStringLiteral("Informationen zur KALMIR-Auswertung")) {
    setObjectName(QStringLiteral("Tkalmirauswinfofrm"));
    Label1 = addTextLabel("Label1",
                          QStringLiteral("Die auszuwertende Datei heißt standardmäßig "
                                         "\"KALMIR.dat\", kann aber vom Anwender z. B. als "
                                         "\"ZARLIK.dat\" abgespeichert werden"),
                          QRect(24, 24, 353, 57));
    Label2 = addTextLabel("Label2",
                          QStringLiteral("Zum Start der Auswertung markieren Sie bitte diese "
                                         "Datei. Die Grafik der Auswertung wird als "
                                         "\"KALMIR.jpg\" oder z.B. \"ZARLIK.jpg\" im selben "
                                         "Ordner abgelegt."),
                          QRect(24, 96, 361, 57));
    // The OK button sits at y 344, below Label4, which ends at y 313.
    addOkButton(QRect(176, 344, 153, 33));
    Label3 = addTextLabel("Label3",
                          QStringLiteral("Durch das Aktivieren der Einzelauswertungen werden die "
                                         "entsprechenden Grafiken erzeugt und im selben Ordner "
                                         "als .jpg-Dateien abgelegt. Der Dateiname lautet "
                                         "\"KALMIR-xx.jpg\", bzw. \"ZARLIK-xx.jpg\", wobei xx "
                                         "für den entsprechenden Kompetenz-Bereich steht."),
                          QRect(24, 168, 480, 81));
    Image1 = addWarningSign(QPoint(24, 240));
    Label4 = addTextLabel(
        "Label4",
        QStringLiteral("Nicht aktivierte Einzelauswertungen erzeugen auch keine Grafiken!"),
        QRect(104, 272, 380, 41));
    // The picture is handed over as a function that gives the logo fitted to 129, the same size as
    // its label.
    Image2 = addPicture("Image2", QSize(129, 129), QPoint(400, 24),
                        [] { return fitIntoBox(makerLogo(), 129); });
}
