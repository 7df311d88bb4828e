#include "app/MainWindow.h"

MainWindow::MainWindow() : clock_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Testowo Fabryczne"));
    clock_->setAlignment(Qt::AlignCenter);
    setCentralWidget(clock_);
    resize(640, 200);
}
