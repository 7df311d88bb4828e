// The terrain view in a state file: its centre, scale and followed train go
// with the file and come back from it, but not from a built-in start state.
#include <gtest/gtest.h>

#include "StationFixture.h"

namespace nemb {
namespace {

TEST_F(StationTest, TheViewGoesWithAStateFileButNotWithABuiltInState) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    HostWidoku& w = st.Widok;
    w.Nawigacja.cx = 12.5f, w.Nawigacja.cy = -3.0f, w.Nawigacja.skala = 0.75f;
    w.Sledzenie = true;
    w.TekstSledzenia = "Ex 1234";
    const auto obraz = st.ObrazStanu();

    w.Button41Click();
    w.TekstSledzenia.clear();
    st.WczytajObrazStanu(obraz, "test", false);  // as a built-in state: the user's view stays
    EXPECT_FLOAT_EQ(w.Nawigacja.cx, TNawigacja::PoczatkowyX);
    EXPECT_FALSE(w.Sledzenie);
    st.WczytajObrazStanu(obraz, "test", true);
    EXPECT_FLOAT_EQ(w.Nawigacja.cx, 12.5f);
    EXPECT_FLOAT_EQ(w.Nawigacja.cy, -3.0f);
    EXPECT_FLOAT_EQ(w.Nawigacja.skala, 0.75f);
    EXPECT_TRUE(w.Sledzenie);
    EXPECT_EQ(w.TekstSledzenia, "Ex 1234");
}

}  // namespace
}  // namespace nemb
