#include "app/MainWindow.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <exception>

#include "common/Resources.h"

namespace {
std::uint64_t ZiarnoZZegara() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

QString DzienTygodnia(double czas) {
    static const QString pierwsze = QStringLiteral("PWŚCPSN");
    static const QString drugie = QStringLiteral("ntrztod");
    int d = static_cast<int>(std::floor(czas));
    if (d < 0 || d > 6) d = 0;
    return QString(pierwsze[d]) + drugie[d];
}

QString CzasZSekundami(double czas) {
    double ulamek = czas - std::floor(czas);
    auto ms = static_cast<long long>(std::llround(ulamek * 86400000.0));
    long long s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg((s / 3600) % 24, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

MainWindow::MainWindow()
    : los_(ZiarnoZZegara()),
      srk_(zegar_, los_),
      dzien_(new QLabel(this)),
      zegarSymulacji_(new QLabel(this)),
      log_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Testowo Fabryczne"));

    QFont duza = zegarSymulacji_->font();
    duza.setPointSize(duza.pointSize() * 2);
    dzien_->setFont(duza);
    zegarSymulacji_->setFont(duza);
    log_->setReadOnly(true);

    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(dzien_);
    wiersz->addWidget(zegarSymulacji_);
    wiersz->addStretch();
    auto* uklad = new QVBoxLayout;
    uklad->addLayout(wiersz);
    uklad->addWidget(log_);
    auto* srodek = new QWidget(this);
    srodek->setLayout(uklad);
    setCentralWidget(srodek);
    resize(640, 360);

    srk_.OnLog = [this](const std::string& m) { loguj("TSRK", m); };
    srk_.OpKnSygn = true;
    wczytajUklad();
    srk_.Tempo = 1.0f;

    connect(&timer_, &QTimer::timeout, this, &MainWindow::krok);
    timer_.start(10);
    krok();
}

void MainWindow::wczytajUklad() {
    if (!nemb::findResource("UTR")) {
        loguj("APP", "Brak wbudowanego układu torów „UTR”: stacja jest pusta.");
        return;
    }
    try {
        srk_.WczytajUklad(nemb::resourceLines("UTR"));
    } catch (const std::exception& e) {
        loguj("ERR", e.what());
    }
}

void MainWindow::loguj(const std::string& zrodlo, const std::string& tekst) {
    double czas = srk_.Czas();
    double ulamek = czas - std::floor(czas);
    auto ms = std::llround(ulamek * 86400000.0) % 1000;
    log_->appendPlainText(QStringLiteral("%1.%2: [%3] %4")
                              .arg(CzasZSekundami(czas))
                              .arg(ms, 3, 10, QLatin1Char('0'))
                              .arg(QString::fromStdString(zrodlo), QString::fromStdString(tekst)));
}

void MainWindow::krok() {
    try {
        srk_.Krok();
    } catch (const std::exception& e) {
        // Nothing may escape into the event loop; the engine stays locked.
        loguj("ERR", e.what());
        srk_.ZablokujPetle();
    }
    QString d = DzienTygodnia(srk_.Czas()), c = CzasZSekundami(srk_.Czas());
    if (dzien_->text() != d) dzien_->setText(d);
    if (zegarSymulacji_->text() != c) zegarSymulacji_->setText(c);
}
