/*
 * Turns three logs into the bytes a state file holds, keeping the converted lines for later saves.
 * UzupelnijZapis brings the kept bytes level with the log: it compares the last kept line and the
 * version, starts over on a mismatch, and appends what is missing. Only after that can a count or
 * length be written, with the kept blocks copied behind it. The tally of converted lines is shared
 * by the whole process.
 */
#include "shell/StateFileLogi.h"

#include <algorithm>
#include <atomic>

#include "comms/HostRadia.h"
#include "comms/HostTelefonu.h"
#include "shell/Log.h"
#include "shell/RichText.h"
#include "shell/StateFileSections.h"

namespace nemb {

void TZakodowaneLinie::Zacznij(std::uint32_t wersja) {
    for (std::size_t i = 0; i < uzyte_; ++i) bloki_[i].clear();
    uzyte_ = 0;
    linii_ = bajtow_ = 0;
    wersja_ = wersja;
    ostatniaA_.clear();
    ostatniaB_.clear();
}

void TZakodowaneLinie::Dopisz(std::span<const std::uint8_t> bajty, const std::string& a, const std::string& b) {
    while (!bajty.empty()) {
        // A block is full once its size reaches its reserved capacity, so inserts never reallocate
        // it. A line may straddle blocks: with 100 bytes free, a 250-byte line puts 100 here and
        // 150 in the next.
        if (uzyte_ == 0 || bloki_[uzyte_ - 1].size() == bloki_[uzyte_ - 1].capacity()) {
            // Blocks past uzyte_ are emptied ones left by Zacznij, taken up again before a new one
            // is reserved.
            if (uzyte_ == bloki_.size()) {
                bloki_.emplace_back();
                bloki_.back().reserve(Blok);
            }
            ++uzyte_;
        }
        std::vector<std::uint8_t>& blok = bloki_[uzyte_ - 1];
        const std::size_t n = std::min(bajty.size(), blok.capacity() - blok.size());
        blok.insert(blok.end(), bajty.begin(), bajty.begin() + static_cast<std::ptrdiff_t>(n));
        bajty = bajty.subspan(n);
        bajtow_ += n;
    }
    // Counted even for a line without bytes, since the count is also the index of the next log
    // line to convert.
    ++linii_;
    ostatniaA_ = a;
    ostatniaB_ = b;
}

void TZakodowaneLinie::Dolacz(ByteWriter& w) const {
    for (std::size_t i = 0; i < uzyte_; ++i) w.bytes(bloki_[i]);
}

namespace {

// A named object because the debug log's pair holds references: a temporary string would be gone
// before Dopisz reads it.
const std::string BezTekstuZapisu;

std::atomic<std::uint64_t> zakodowanych{0};

// Converts the lines appended since the save before; all of them when the
// log is not what was kept with lines added.
template <class T, class Czesci, class Koduj>
void UzupelnijZapis(TZakodowaneLinie& z, const TLinieLogu<T>& log, Czesci czesci, Koduj koduj) {
    const std::uint32_t wersja = log.Wersja();
    // Tested first, so that a log shorter than the kept part is not indexed past its end.
    bool dalej = z.Linii() <= log.size();
    if (dalej && z.Linii() > 0) {
        const auto [a, b] = czesci(log[z.Linii() - 1]);
        dalej = z.Poczatkiem(wersja, log.size(), a, b);
    } else if (dalej) {
        dalej = z.Poczatkiem(wersja, log.size(), BezTekstuZapisu, BezTekstuZapisu);
    }
    if (!dalej) z.Zacznij(wersja);
    // Has to precede the loop, as Dopisz raises Linii(). With 1000 lines kept and 1003 in the log
    // it adds 3; after Zacznij, the whole log.
    zakodowanych.fetch_add(log.size() - z.Linii(), std::memory_order_relaxed);
    for (std::size_t i = z.Linii(); i < log.size(); ++i) {
        const auto [a, b] = czesci(log[i]);
        z.Dopisz(koduj(a, b), a, b);
    }
}

template <class L>
void UzupelnijRtf(TZakodowaneLinie& z, const TLinieLogu<L>& log) {
    TPisarzRtf p;
    UzupelnijZapis(
        z, log,
        [](const L& l) { return std::pair<const std::string&, const std::string&>(l.Pogrubione, l.Zwykle); },
        [&](const std::string& a, const std::string& b) {
            const std::string_view t = p.Linia(a, b);
            return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
        });
}

template <class L>
void RtfZapisu(ByteWriter& w, TZakodowaneLinie& z, const TLinieLogu<L>& log) {
    UzupelnijRtf(z, log);
    const std::string_view poczatek = TPisarzRtf::Poczatek(), koniec = TPisarzRtf::Koniec();
    auto pisz = [&](std::string_view t) { w.bytes({reinterpret_cast<const std::uint8_t*>(t.data()), t.size()}); };
    w.u32(static_cast<std::uint32_t>(poczatek.size() + z.Bajtow() + koniec.size()));
    pisz(poczatek);
    z.Dolacz(w);
    pisz(koniec);
}

}  // namespace

void TLogiZapisu::UzupelnijDebuglog(const TLinieLogu<std::string>& linie) {
    UzupelnijZapis(
        debuglog_, linie,
        [](const std::string& l) { return std::pair<const std::string&, const std::string&>(l, BezTekstuZapisu); },
        [&](const std::string& a, const std::string&) {
            // The buffer goes into the writer and comes back, so the returned span points at the
            // member, not at the local writer; it holds until the next line is converted.
            ByteWriter jedna(std::move(linia_));
            PiszTekst(jedna, a);
            linia_ = jedna.take();
            return std::span<const std::uint8_t>(linia_);
        });
}

void TLogiZapisu::Debuglog(ByteWriter& w, const TLinieLogu<std::string>& linie) {
    UzupelnijDebuglog(linie);
    w.i32(static_cast<std::int32_t>(linie.size()));
    debuglog_.Dolacz(w);
}

void TLogiZapisu::Telefon(ByteWriter& w, const TLinieLogu<TLiniaRozmowy>& log) { RtfZapisu(w, telefon_, log); }

void TLogiZapisu::Radio(ByteWriter& w, const TLinieLogu<TLiniaRadia>& log) { RtfZapisu(w, radio_, log); }

std::uint64_t TLogiZapisu::Zakodowanych() { return zakodowanych.load(std::memory_order_relaxed); }

void TLogiZapisu::Przygotuj(const TLinieLogu<std::string>& debuglog, const TLinieLogu<TLiniaRozmowy>& telefon,
                            const TLinieLogu<TLiniaRadia>& radio) {
    UzupelnijDebuglog(debuglog);
    UzupelnijRtf(telefon_, telefon);
    UzupelnijRtf(radio_, radio);
}

}  // namespace nemb
