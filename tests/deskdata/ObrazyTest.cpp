// The built-in pictures: sizes the desks and their sheets are cut by, and
// sheet cells that the lamps and seals take their pictures from.
#include <gtest/gtest.h>

#include <algorithm>

#include "Wbudowane.h"
#include "common/Png.h"
#include "desk/Raster.h"

namespace nemb {
namespace {

bool pusta(const Raster& r, int x0, int y0, int w, int h, Rgb tlo = kBialy) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (r.pixel(x, y) != tlo) return false;
    return true;
}

TEST(WbudowaneObrazy, HaveTheirSizes) {
    struct Rozmiar {
        const char* nazwa;
        int w, h;
    };
    const Rozmiar tabela[] = {
        {"pictures/PULPIT", 1749, 609},   {"pictures/PULPIT_DODATKI", 1017, 52}, {"pictures/PULPIT_KN", 185, 117},
        {"pictures/SZD", 185, 555},       {"pictures/PLOMBY", 250, 31},          {"pictures/BHANDPUSH", 17, 23},
        {"pictures/BHANDPULL", 17, 23},   {"pictures/KTE", 250, 344},            {"pictures/KTE_DODATKI", 40, 120},
        {"pictures/RADIO", 229, 73},      {"pictures/RADIO_DODATKI", 28, 22},    {"pictures/ERP5", 123, 232},
        {"pictures/ERP5_DODATKI", 56, 23}, {"pictures/ERP5_KN", 185, 117},
    };
    for (const Rozmiar& r : tabela) {
        SCOPED_TRACE(r.nazwa);
        const Raster obraz = obrazWbudowany(r.nazwa);
        EXPECT_EQ(obraz.width(), r.w);
        EXPECT_EQ(obraz.height(), r.h);
    }
    for (const char* kursor : {"pictures/CHANDPUSH", "pictures/CHANDPULL"}) {
        SCOPED_TRACE(kursor);
        const Raster obraz = obrazWbudowany(kursor);
        EXPECT_EQ(obraz.width(), 32);
        EXPECT_EQ(obraz.height(), 32);
        // The hot spot is the top centre: the fingertip is there, red around it.
        EXPECT_EQ(obraz.pixel(0, 0), kCzerwony);
        EXPECT_NE(obraz.pixel(16, 1), kCzerwony);
    }
}

TEST(WbudowaneObrazy, BigLampSheetHasEveryStatePicture) {
    const Raster sz = obrazWbudowany("pictures/SZD");
    for (int typ = 0; typ < 12; ++typ)
        for (int s = 0; s < 5; ++s) {
            SCOPED_TRACE(testing::Message() << "type " << typ << " state " << s);
            // Types 7 and 9 have no picture in column 4.
            const bool brak = s == 4 && (typ == 7 || typ == 9);
            EXPECT_EQ(pusta(sz, 37 * s, 37 * typ, 37, 37), brak);
        }
    for (int y = 444; y < 555; y += 37)
        for (int x = 0; x < 148; x += 37) EXPECT_FALSE(pusta(sz, x, y, 37, 37)) << x << "," << y;
}

TEST(WbudowaneObrazy, SmallLampSheetsHaveEveryColourDarkAndLit) {
    for (const char* nazwa : {"pictures/PULPIT_KN", "pictures/ERP5_KN"}) {
        SCOPED_TRACE(nazwa);
        const Raster kn = obrazWbudowany(nazwa);
        for (int row = 0; row < 9; ++row)
            for (int s = 0; s < 14; ++s) {
                if (row == 8 && s >= 11) continue;  // the digits live there
                const Rgb srodek = kn.pixel(13 * s + 6, 13 * row + 6);
                EXPECT_NE(srodek, kBialy) << row << "," << s;
                // a lit lamp is brighter than the same lamp dark
                if (s % 2 == 1) {
                    const Rgb ciemna = kn.pixel(13 * (s - 1) + 6, 13 * row + 6);
                    EXPECT_GT(srodek.r + srodek.g + srodek.b, ciemna.r + ciemna.g + ciemna.b) << row << "," << s;
                }
            }
        // digits: drum window with the ten digits 4 pixels apart
        for (int d = 0; d < 10; ++d) EXPECT_FALSE(pusta(kn, 144 + 4 * d + 1, 110, 3, 7, kn.pixel(144, 110))) << d;
    }
}

TEST(WbudowaneObrazy, SealsHaveMasksAndHandsAreKeyedInRed) {
    const Raster pl = obrazWbudowany("pictures/PLOMBY");
    for (int p = 0; p < 5; ++p) {
        int kryje = 0;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 25; ++x) {
                const Rgb m = pl.pixel(125 + 25 * p + x, y);
                EXPECT_TRUE(m.r == m.g && m.g == m.b);
                if (m.r < 128) ++kryje;
            }
        EXPECT_GT(kryje, 40) << "seal " << p;
        // the knob's middle stays visible through the loop
        EXPECT_EQ(pl.pixel(125 + 25 * p + 12, 6).r, 255) << "seal " << p;
    }
    for (const char* nazwa : {"pictures/BHANDPUSH", "pictures/BHANDPULL"}) {
        const Raster d = obrazWbudowany(nazwa);
        EXPECT_EQ(d.pixel(0, 0), kCzerwony) << nazwa;
        EXPECT_FALSE(pusta(d, 0, 0, 17, 23, kCzerwony)) << nazwa;
    }
}

TEST(WbudowaneObrazy, PlatesAndCapsKeepTheirTransparentBlue) {
    const Raster d = obrazWbudowany("pictures/PULPIT_DODATKI");
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(d.pixel(95 * k, 0), kNiebieski) << k;       // rounded corner
        EXPECT_NE(d.pixel(95 * k + 47, 26), kNiebieski) << k;  // the plate itself
    }
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(d.pixel(855, 11 * r), kNiebieski) << r;
        EXPECT_NE(d.pixel(860, 11 * r + 5), kNiebieski) << r;
    }
}

// A frame is drawn over the one shown before it, white left transparent: a
// pixel that one frame paints and another leaves white would stay behind.
TEST(WbudowaneObrazy, FramesOfAnAnimationCoverTheSamePixels) {
    for (const std::string& nazwa : wb::kPulpity) {
        SCOPED_TRACE(nazwa);
        wb::Zaladowany p(nazwa);
        const Raster& d = p->Dodatki();
        for (std::size_t i = 0; i < p->Animacje().size(); ++i) {
            const TDeskAnimation& a = p->Animacje()[i];
            for (int y = 0; y < a.h; ++y)
                for (int x = 0; x < a.w; ++x) {
                    const bool w0 = d.pixel(a.sx + x, a.sy + y) == kBialy;
                    for (int k = 1; k < a.frames; ++k)
                        EXPECT_EQ(d.pixel(a.sx + k * a.w + x, a.sy + y) == kBialy, w0)
                            << "animation " << i << " frame " << k << " at " << x << "," << y;
                }
        }
    }
}

TEST(WbudowaneObrazy, SmallPanelsHaveTheirSurround) {
    const Rgb otoczenie{0, 255, 128};
    const Raster erp = obrazWbudowany("pictures/ERP5");
    for (auto [x, y] : {std::pair{1, 1}, {121, 1}, {1, 230}, {121, 230}}) EXPECT_EQ(erp.pixel(x, y), otoczenie);
    EXPECT_NE(erp.pixel(61, 116), otoczenie);
    const Raster radio = obrazWbudowany("pictures/RADIO");
    EXPECT_EQ(radio.pixel(0, 0), otoczenie);
    EXPECT_NE(radio.pixel(114, 36), otoczenie);
}

// Decoded straight into a desk picture's own storage (not cleared first;
// the large ones on huge pages), every picture has the decoder's pixels.
TEST(WbudowaneObrazy, DecodedIntoAPictureAsTheDecoderGivesThem) {
    for (const char* nazwa : {"pictures/PULPIT", "pictures/SZD", "pictures/KTE", "pictures/PLOMBY", "pictures/RADIO",
                              "pictures/BHANDPUSH", "pictures/CHANDPULL"}) {
        SCOPED_TRACE(nazwa);
        const PngImage png = decodePng(resource(nazwa));
        const Raster obraz = obrazWbudowany(nazwa);
        ASSERT_EQ(obraz.width(), png.width);
        ASSERT_EQ(obraz.height(), png.height);
        EXPECT_TRUE(std::equal(png.rgb.begin(), png.rgb.end(), obraz.data()));
        // A copy, and a picture made whole in one colour, in the same storage.
        const Raster kopia = obraz;
        EXPECT_TRUE(kopia == obraz);
        const Raster jednolity(obraz.width(), obraz.height(), {7, 8, 9});
        for (int y = 0; y < jednolity.height(); y += 97)
            for (int x = 0; x < jednolity.width(); x += 89) ASSERT_EQ(jednolity.pixel(x, y), (Rgb{7, 8, 9}));
        EXPECT_EQ(jednolity.pixel(jednolity.width() - 1, jednolity.height() - 1), (Rgb{7, 8, 9}));
    }
}

// The built-in desks keep no clean copy of their picture but decode it
// again when a layout is loaded a second time: the desk shows the same
// pixels as one given its picture as pixels, changed around a first load
// as the station changes its panels' surrounds.
TEST(WbudowaneObrazy, DeskMadeFromItsSourceEqualsOneGivenPixels) {
    for (const std::string& nazwa : wb::kPulpity) {
        SCOPED_TRACE(nazwa);
        wb::Zaladowany zeZrodla(nazwa);
        Random los{5};
        TPulpit zPikseli(los);
        const TPulpitWbudowany& opis = *PulpitWbudowany(nazwa);
        zPikseli.WczytajObrazyStale();
        zPikseli.SetTlo(obrazWbudowany(opis.tlo));
        if (!opis.dodatki.empty()) zPikseli.SetDodatki(obrazWbudowany(opis.dodatki));
        if (!opis.podswKn.empty()) zPikseli.SetPodswKn(obrazWbudowany(opis.podswKn));
        if (!opis.podswSz.empty()) zPikseli.SetPodswSz(obrazWbudowany(opis.podswSz));
        zPikseli.DwaNaraz = opis.dwaNaraz;
        zPikseli.PrUst = opis.prUst;
        zPikseli.WczytajUklad(resourceLines(nazwa));
        EXPECT_TRUE(zeZrodla->Tlo() == zPikseli.Tlo());
        for (TPulpit* p : {zeZrodla.pulpit.get(), &zPikseli}) {
            p->ZmienTlo([](Raster& t) { t.setPixel(1, 1, {1, 2, 3}); });
            p->WczytajUklad(resourceLines(nazwa));
        }
        EXPECT_EQ(zeZrodla->Tlo().pixel(1, 1), (Rgb{1, 2, 3}));
        EXPECT_TRUE(zeZrodla->Tlo() == zPikseli.Tlo());
    }
}

}  // namespace
}  // namespace nemb
