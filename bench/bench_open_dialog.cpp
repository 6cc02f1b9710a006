// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog on a big folder, measured by hand: how long it takes until the folder is
// listed, and how long each typed key takes until the dialog is idle again.
//   bench_open_dialog [folder] [files]
// Without a folder, a temporary one with `files` answer files (default 100000) named 000001.dat
// and so on is made first. Run it on a real display (QT_QPA_PLATFORM=xcb under Xvfb) or offscreen.
#include "opendialog.h"
#include "startup.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

// Processes events until none arrive for a while; returns the milliseconds until the last one.
qint64 untilIdle(const QElapsedTimer& clock) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    qint64 last = clock.elapsed();
    while (clock.elapsed() - last < 300) {
        if (dispatcher->processEvents(QEventLoop::AllEvents))
            last = clock.elapsed();
        else
            QThread::msleep(5);
    }
    return last;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    speakGerman();

    std::unique_ptr<QTemporaryDir> made;
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (folder.isEmpty() || folder == QLatin1String("-")) {
        const int files = argc > 2 ? std::atoi(argv[2]) : 100000;
        made = std::make_unique<QTemporaryDir>();
        folder = made->path();
        const QByteArray record(432, '\0');
        for (int i = 1; i <= files; ++i) {
            QFile file(made->filePath(QStringLiteral("%1.dat").arg(i, 6, 10, QLatin1Char('0'))));
            if (file.open(QIODevice::WriteOnly))
                file.write(record);
        }
    }
    QDir::setCurrent(folder);

    QElapsedTimer clock;
    clock.start();
    AnswerFileDialog dialog(nullptr, QDir::currentPath());
    // How often the model reorders and how many rows it holds each time: every reordering
    // makes the views (and a filter on top) go over all rows again.
    int reorders = 0;
    qint64 reorderedRows = 0;
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        QObject::connect(model, &QAbstractItemModel::layoutChanged, model, [&, model] {
            ++reorders;
            reorderedRows += model->rowCount(model->index(QDir::currentPath()));
        });
    }
    dialog.show();
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    while (list == nullptr || list->model()->rowCount(list->rootIndex()) == 0) {
        if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
            QThread::msleep(5);
        if (clock.elapsed() > 60000)
            break;
    }
    const qint64 firstRows = clock.elapsed();
    const qint64 listed = untilIdle(clock);
    std::printf("Erste Zeilen nach %lld ms, Ordner gelistet und Ruhe nach %lld ms, %d Zeilen\n",
                static_cast<long long>(firstRows), static_cast<long long>(listed),
                list != nullptr ? list->model()->rowCount(list->rootIndex()) : -1);

    std::printf("Ansicht: %s\n", dialog.viewMode() == QFileDialog::Detail ? "Details" : "Liste");
    std::printf("%d Neuordnungen über zusammen %lld Zeilen\n", reorders,
                static_cast<long long>(reorderedRows));

    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr)
        return 1;
    edit->setFocus();
    // The whole path, as the timing script types it: the folder part as well.
    const QByteArray typed = QFile::encodeName(QDir(folder).absolutePath()) + "/000042.dat";
    for (const char key : typed) {
        QElapsedTimer keyClock;
        keyClock.start();
        QTest::keyClick(edit, key);
        const qint64 handled = keyClock.elapsed();
        const qint64 idle = untilIdle(keyClock);
        std::printf("Taste '%c': verarbeitet nach %lld ms, Ruhe nach %lld ms\n", key,
                    static_cast<long long>(handled), static_cast<long long>(idle));
    }
    return 0;
}
