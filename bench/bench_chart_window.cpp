// SPDX-FileCopyrightText: 2026 Dornhag
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up time of the programs: a bare Qt Widgets window of the result
// window's size with an empty Qt Charts chart in it, nothing else. It ends on its own shortly
// after the window system has first shown it, so that a watcher outside sees it mapped.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Quits the program a moment after the window's first expose.
class QuitWhenExposed : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!quitting_ && window != nullptr && event->type() == QEvent::Expose &&
            window->isExposed()) {
            quitting_ = true;
            QTimer::singleShot(200, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("KALMIR Referenzfenster"));
    window.setFixedSize(808, 609);
    auto* view = new QChartView(new QChart, &window);
    view->setGeometry(8, 11, 761, 489);
    window.winId(); // creates the window handle, to watch it from its first expose on
    QuitWhenExposed quitter;
    window.windowHandle()->installEventFilter(&quitter);
    window.show();
    return app.exec();
}
