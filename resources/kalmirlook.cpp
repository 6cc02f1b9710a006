// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalmirlook.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>

// Outside any namespace, as the resource's initialiser requires.
static void initialiseFontResource() {
    Q_INIT_RESOURCE(kalmirfonts);
}

namespace {

// The family of the bundled face once registered; empty before.
QString& bundledFamily() {
    static QString family;
    return family;
}

} // namespace

void registerKalmirFonts() {
    if (!bundledFamily().isEmpty() || qobject_cast<QGuiApplication*>(qApp) == nullptr)
        return;
    initialiseFontResource();
    QString family;
    for (const char* file :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        // The program's own bytes, stored uncompressed: registered without a copy.
        const QResource resource{QString::fromLatin1(file)};
        const QByteArray face =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                          resource.size())
                : resource.uncompressedData();
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(face));
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    bundledFamily() = family;
}

QFont kalmirFont(int pixelSize, bool bold) {
    registerKalmirFonts();
    const QString& family = bundledFamily();
    QFont font(family.isEmpty() ? QStringLiteral("Liberation Sans") : family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QString makerNoticeText() {
    // Short enough for the single result window's notice line (422 pixels at 12 pixels).
    return QStringLiteral(
        "KALMIR \u00a9 Dornhag Projektberatung \u2013 freie Software unter der GPL");
}

QString chartFooterText() {
    return QStringLiteral("Dornhag Projektberatung \u2013 Kompetenzanalyse im Projektmanagement");
}

QString areaNoticeText() {
    return QStringLiteral(
        "\u00a9 Dornhag Projektberatung \u2013 Auswertung der KALMIR-Selbstbewertung");
}
