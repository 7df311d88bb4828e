// A conversation log's view keeps to its newest line while it stands at the
// bottom, also after the whole log was replaced while the view was hidden
// (a loaded state), and stays where the user scrolled it to otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextEdit>
#include <string>
#include <vector>

#include "AplikacjaTestu.h"
#include "app/DopisywanyLog.h"

namespace {

class DopisywanyLogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nemb::test::ZapewnijAplikacje(); }
    DopisywanyLogTest() {
        okno_.resize(400, 300);
        widok_->setGeometry(0, 0, 300, 120);
        okno_.show();
    }
    void dopisz() {
        log_.dopisz(widok_, linie_, [](QTextCursor& c, const std::string& l, std::size_t i) {
            if (i > 0) c.insertBlock();
            c.insertText(QString::fromStdString(l));
        });
        // The view lays a long text out a part at a time, between events.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    bool naDole() const {
        const QScrollBar* p = widok_->verticalScrollBar();
        return p->maximum() > 0 && p->value() == p->maximum();
    }
    static std::vector<std::string> Linie(int n) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) v.push_back("linia " + std::to_string(i) + " rozmowy telefonicznej");
        return v;
    }

    QWidget okno_;
    QTextEdit* widok_ = new QTextEdit(&okno_);
    nemb::TLinieLogu<std::string> linie_;
    DopisywanyLog log_;
};

TEST_F(DopisywanyLogTest, AViewAtTheBottomFollowsNewLinesAlsoAfterTheLogWasReplacedWhileHidden) {
    linie_ = Linie(20);
    dopisz();
    ASSERT_TRUE(naDole());
    // A loaded state replaces the log while another page is shown, and
    // the view takes its size on the page when that page comes up.
    widok_->hide();
    widok_->resize(600, 240);
    linie_ = Linie(400);
    dopisz();
    widok_->resize(300, 120);
    widok_->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(naDole()) << "the replaced log shows its end";
    linie_.push_back("nowa rozmowa");
    dopisz();
    EXPECT_TRUE(naDole()) << "a new line after the load is in sight";
}

TEST_F(DopisywanyLogTest, AViewScrolledUpStaysWhereTheUserPutItUntilBackAtTheBottom) {
    linie_ = Linie(100);
    dopisz();
    ASSERT_TRUE(naDole());
    QScrollBar* p = widok_->verticalScrollBar();
    p->setValue(p->maximum() / 2);
    const int tu = p->value();
    linie_.push_back("nowa rozmowa");
    dopisz();
    EXPECT_EQ(p->value(), tu);
    p->setValue(p->maximum());
    linie_.push_back("jeszcze jedna");
    dopisz();
    EXPECT_TRUE(naDole());
    // An emptied log starts again at the bottom.
    p->setValue(0);
    linie_ = Linie(200);
    dopisz();
    EXPECT_TRUE(naDole());
}

}  // namespace
