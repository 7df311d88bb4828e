#pragma once
// Fonts and widgets need a Qt application; one lives for each test of a
// fixture built on this one.
#include <QApplication>
#include <memory>

#include <gtest/gtest.h>

namespace nemb::testing_view {

template <class Baza = ::testing::Test>
class ZAplikacjaQt : public Baza {
protected:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char nazwa_[10] = "test_view";
    char* argv_[2] = {nazwa_, nullptr};
    std::unique_ptr<QApplication> app_;
};

}  // namespace nemb::testing_view
