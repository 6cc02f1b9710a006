// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports of an organisation (kalmir-bericht --organisation): a PDF, a CSV and the short
// table of the command line, all laid out from the Organisation of the model, which has decided
// what may be shown.
#pragma once

#include "organisation.h"

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

// The PDF, A4 portrait. Page 1: the teams × the areas, each cell's percent shaded from low to
// high, the participants of every team and the organisation as the last row; below it each
// team's distance to the organisation in percentage points, and the sentence on what is
// withheld. Then per area the teams' percentages as bars beside the organisation's line.
bool paintOrganisation(QPagedPaintDevice& device, const Organisation& organisation);
QByteArray organisationPdf(const Organisation& organisation);

// The CSV, as the other reports write it: "Art;Nr;Bereich;Text;<team>…;Organisation", eight rows
// "Bereich", 96 rows "Aussage", each with the whole percent of every team and of the
// organisation (empty where withheld or where no one answered), one row "Teilnehmer", and a row
// "Hinweis" with the sentence on what is withheld whenever something is.
QByteArray organisationCsv(const Organisation& organisation);

// The short table: one line per team and one for the organisation, with the participants and
// the eight area percentages, then the sentence on what is withheld.
QString organisationSummary(const Organisation& organisation);
