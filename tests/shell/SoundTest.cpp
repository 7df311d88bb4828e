/*
 * Exercises sound playback at three levels: the mixer and wave list, the indexed Dzwieki front,
 * and the real output through SDL. The SoundLayer tests run without an output and pull samples
 * themselves, which makes time advance only by the frames they ask for. The SoundDevice tests use
 * SDL's dummy driver, where playback runs on its own clock, so they have to wait and poll. Waves
 * are mostly built in memory with constant or rising samples, so the mixed value shows how many
 * copies play and from which position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "common/Resources.h"
#include "shell/Sounds.h"

namespace nemb {
namespace {

// A 44.1 kHz mono wave whose samples are given by f(i).
template <class F>
TWave makeWave(std::size_t frames, F f, std::uint32_t rate = 44100) {
    TWave w;
    w.Format = TWave::PcmFormat(1, rate, 16);
    for (std::size_t i = 0; i < frames; ++i) {
        // Going through int16_t and then uint16_t keeps the bit pattern of negative samples, so
        // the byte split below works for them too.
        auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(f(i)));
        // 16-bit PCM stores the low byte first: 1000 becomes 232, then 3.
        w.Data.push_back(static_cast<std::uint8_t>(v & 0xFF));
        w.Data.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return w;
}

// The constructor body runs after the members are built, so the list is attached to the device
// before that is initialised. The device must be declared first, because the list is constructed
// from it and has to be destroyed before it.
class SoundLayer : public ::testing::Test {
protected:
    SoundLayer() { device.InitializeWithoutOutput(); }
    // Each call moves playback on by the given number of frames, so successive calls continue
    // where the last one stopped.
    std::vector<std::int16_t> mix(std::size_t frames) {
        std::vector<std::int16_t> out(frames);
        device.Mixer().mix(out.data(), frames);
        return out;
    }
    TDXSound device;
    TDXWaveList list{device};
};

// Overlapping plays add up, three copies of 1000 giving 3000. Once the 100 frames have run out, a
// further play takes a finished copy, so the count stays at 3.
TEST_F(SoundLayer, OneShotPlaysOverlapAndFinishedCopiesAreReused) {
    auto& click = list.Add("trzask", makeWave(100, [](auto) { return 1000; }), false);
    click.Play();
    click.Play();
    click.Play();
    EXPECT_EQ(click.DuplicateCount(), 3u);
    auto out = mix(10);
    EXPECT_NEAR(out[0], 3000, 1);
    EXPECT_NEAR(out[9], 3000, 1);

    mix(200);
    EXPECT_FALSE(click.Playing());
    click.Play();
    EXPECT_EQ(click.DuplicateCount(), 3u);
    EXPECT_NEAR(mix(1)[0], 1000, 1);
}

TEST_F(SoundLayer, LimitedCopiesRestartTheOldest) {
    auto& click = list.Add("erp1", makeWave(100, [](auto) { return 1000; }), false);
    click.SetMaxPlayingCount(2);
    click.Play();
    // Puts the first copy halfway, so that it is clearly the oldest and has 50 frames left.
    mix(50);
    click.Play();
    click.Play();  // no free copy and no room: the oldest starts again
    EXPECT_EQ(click.DuplicateCount(), 2u);
    auto out = mix(60);
    EXPECT_NEAR(out[0], 2000, 1);
    // Without the restart the first copy would have ended at frame 50, leaving 1000 here.
    EXPECT_NEAR(out[55], 2000, 1);  // both copies started together
    // A negative limit is stored as 0, and the copies made so far are dropped.
    click.SetMaxPlayingCount(-3);
    EXPECT_EQ(click.MaxPlayingCount(), 0);
    EXPECT_EQ(click.DuplicateCount(), 0u);
}

TEST_F(SoundLayer, LoopedSoundRestartsFromItsBeginning) {
    // The sample value tells the position: frame i holds 10 * i + 10, so 10 is the start and 1000
    // the last frame.
    auto& ring = list.Add("kte1", makeWave(100, [](std::size_t i) { return static_cast<int>(i) * 10 + 10; }), true);
    ring.Play();
    auto first = mix(30);
    EXPECT_NEAR(first[0], 10, 1);
    EXPECT_NEAR(first[29], 300, 1);
    ring.Play();  // again: from the start, still one instance
    auto again = mix(150);
    EXPECT_NEAR(again[0], 10, 1);
    EXPECT_NEAR(again[99], 1000, 1);
    EXPECT_NEAR(again[100], 10, 1);  // wrapped round
    // A loop plays in the item itself and makes no duplicates, unlike a one-shot.
    EXPECT_EQ(ring.DuplicateCount(), 0u);
    EXPECT_TRUE(ring.Playing());

    ring.Stop();
    EXPECT_FALSE(ring.Playing());
    for (auto v : mix(20)) EXPECT_EQ(v, 0);
    ring.Stop();  // stopping again is harmless
}

// The output's buffer holds whatever it held before: silence is written
// over all of it, whether nothing was ever played or a sound has stopped.
TEST_F(SoundLayer, SilenceIsWrittenOverTheWholeBuffer) {
    auto silence = [this](std::size_t frames) {
        // Filled with a non-zero value, so any frame the mixer fails to write is noticed.
        std::vector<std::int16_t> out(frames, 12345);
        device.Mixer().mix(out.data(), frames);
        return std::count(out.begin(), out.end(), std::int16_t{0}) == static_cast<std::ptrdiff_t>(frames);
    };
    EXPECT_TRUE(silence(1024));
    auto& beep = list.Add("beep", makeWave(10, [](std::size_t) { return 500; }), false);
    beep.Play();
    // Twice as long as the sound, so one mix call covers both the samples and the silence after
    // them.
    std::vector<std::int16_t> out(20, 12345);
    device.Mixer().mix(out.data(), out.size());
    EXPECT_NEAR(out[0], 500, 1);
    EXPECT_NEAR(out[15], 0, 1) << "past the sound's end";
    EXPECT_TRUE(silence(1024)) << "after the sound ended";
}

TEST_F(SoundLayer, VolumeReachesLoopsAtOnceAndOneShotsAtTheirNextPlay) {
    auto& loop = list.Add("dzw", makeWave(1000, [](auto) { return 1000; }), true);
    auto& shot = list.Add("erp2", makeWave(1000, [](auto) { return 2000; }), false);
    loop.Play();
    shot.Play();
    EXPECT_NEAR(mix(1)[0], 3000, 2);
    // Volume is in hundredths of a decibel; -20 dB is a factor of 0.1, so 1000 drops to 100.
    loop.SetVolume(-2000);  // -20 dB
    shot.SetVolume(-2000);
    // The one-shot already sounding keeps its 2000; only the copy started next plays at 200.
    EXPECT_NEAR(mix(1)[0], 100 + 2000, 2);
    shot.Play();
    EXPECT_NEAR(mix(1)[0], 100 + 2000 + 200, 2);
    // At -100 dB the loop contributes 0.01 of a sample step, which is lost in rounding and leaves
    // 2000 + 200.
    loop.SetVolume(-10000);
    EXPECT_NEAR(mix(1)[0], 2200, 2);
}

TEST_F(SoundLayer, MixIsClippedAndRatesAreConverted) {
    auto& loud = list.Add("a", makeWave(10, [](auto) { return 30000; }), false);
    loud.Play();
    loud.Play();
    // The sum of 60000 must stop at the 16-bit maximum; wrapped round it would turn negative.
    EXPECT_EQ(mix(1)[0], 32767);

    // Half the mixer's rate, so the 4 frames become 8, with the odd ones interpolated.
    TWave half = makeWave(4, [](std::size_t i) { return static_cast<int>(i) * 1000; }, 22050);
    auto samples = device.Mixer().convert(half);
    ASSERT_TRUE(samples);
    ASSERT_EQ(samples->size(), 8u);
    // Converted samples are fractions of full scale, hence the factor 32768.
    EXPECT_NEAR((*samples)[1] * 32768, 500, 1);  // halfway between the first two
    TWave stereo8;
    stereo8.Format = TWave::PcmFormat(2, 44100, 8);
    // 8-bit PCM is unsigned with 128 as silence. The four bytes make two stereo frames, and the
    // result has one sample for each frame.
    stereo8.Data = {255, 128, 0, 128};
    ASSERT_TRUE(device.Mixer().convert(stereo8));
    EXPECT_EQ(device.Mixer().convert(stereo8)->size(), 2u);
    TWave adpcm = half;
    // The first format byte is the low half of the WAVE format tag, where 1 is PCM and 2 is ADPCM.
    adpcm.Format[0] = 2;
    EXPECT_FALSE(device.Mixer().convert(adpcm));
    // A rate no sound buffer takes is refused, not blown up to the mixer's rate.
    for (std::uint32_t hz : {0u, 1u, 99u, 200001u}) {
        TWave w = half;
        w.Format = TWave::PcmFormat(1, hz, 16);
        EXPECT_FALSE(device.Mixer().convert(w)) << hz;
    }
    // The lowest rate accepted, one above the refused 99. Each frame stretches to 44100 / 100 =
    // 441 samples.
    half.Format = TWave::PcmFormat(1, 100, 16);
    ASSERT_TRUE(device.Mixer().convert(half));
    EXPECT_EQ(device.Mixer().convert(half)->size(), 4u * 441u);
}

// A wave without data gets no mixer buffer, so playing it or setting its volume has nothing to act
// on.
TEST_F(SoundLayer, UnplayableWaveStaysSilent) {
    auto& empty = list.Add("pusty", TWave{}, false);
    empty.Play();
    empty.SetVolume(-100);
    EXPECT_FALSE(empty.Playing());
    EXPECT_EQ(device.Mixer().bufferCount(), 0u);
}

// Grane records that a looped sound was asked for, not that it is heard: index 5 is marked
// although its item is not playing. Indexes such as -1 and 99 must be survived.
TEST(Sounds, WithoutADeviceEverythingIsSilentButTheMarksAreKept) {
    Dzwieki d;
    EXPECT_FALSE(d.DXSound1.Initialized());
    d.GrajDzwiek(5);  // kte1, looped
    d.GrajDzwiek(4);  // trzask, one-shot: no mark
    d.GrajDzwiek(15);
    d.GrajDzwiek(-1);
    d.ZatrzymajDzwiek(99);
    EXPECT_EQ(d.Grane[5], 1);
    EXPECT_EQ(d.Grane[4], 0);
    EXPECT_FALSE(d.DXWaveList1.Item(5)->Playing());
    d.ZatrzymajDzwiek(5);
    EXPECT_EQ(d.Grane[5], 0);
    EXPECT_EQ(d.DXWaveList1.IndexOf("RASP3"), 14);
    EXPECT_EQ(d.DXWaveList1.IndexOf("rasp4"), -1);
}

TEST(Sounds, PlayByIndexOnTheMixer) {
    Dzwieki d;
    d.DXSound1.InitializeWithoutOutput();
    d.UstawGlosnosc(-1250);
    d.GrajDzwiek(4);
    d.GrajDzwiek(4);
    d.GrajDzwiek(7);
    EXPECT_EQ(d.Grane[7], 1);
    EXPECT_EQ(d.DXWaveList1.Item(4)->DuplicateCount(), 2u);
    // Two copies of the one-shot and one loop.
    EXPECT_EQ(d.DXSound1.Mixer().playingCount(), 3u);
    EXPECT_EQ(d.DXWaveList1.Item(7)->Volume(), -1250);
    d.ZatrzymajDzwiek(7);
    EXPECT_EQ(d.Grane[7], 0);
    // One second of frames, long enough for both one-shots to run out after the loop has been
    // stopped.
    std::vector<std::int16_t> out(44100);
    d.DXSound1.Mixer().mix(out.data(), out.size());
    EXPECT_EQ(d.DXSound1.Mixer().playingCount(), 0u);
}

// A sound's data is loaded by its first GrajDzwiek. The test compares that with a second list
// filled up front, on its own device, and both get the same calls so that the two mixers stay in
// step.
TEST(Sounds, ReadWhenFirstPlayedAsTheyWereReadAtStart) {
    Dzwieki d;
    d.DXSound1.InitializeWithoutOutput();
    // The same sounds read at once, as they were at start before.
    TDXSound wczesnyDevice;
    wczesnyDevice.InitializeWithoutOutput();
    TDXWaveList wczesne(wczesnyDevice);
    for (const auto& opis : SpisDzwiekow)
        wczesne.Add(opis.Nazwa, ReadWave(resource(std::string("sounds/") + opis.Nazwa)), opis.Petla);
    auto graj = [](TDXSound& device) {
        std::vector<std::int16_t> out(2048);
        device.Mixer().mix(out.data(), out.size());
        return out;
    };
    for (int i = 0; i < static_cast<int>(SpisDzwiekow.size()); ++i) {
        SCOPED_TRACE(SpisDzwiekow[static_cast<std::size_t>(i)].Nazwa);
        d.GrajDzwiek(i);
        wczesne.Item(i)->Play();
        // Taken after the play, since that is what loads the wave.
        const TWave& pozno = d.DXWaveList1.Item(i)->Wave();
        EXPECT_EQ(pozno.Format, wczesne.Item(i)->Wave().Format);
        EXPECT_EQ(pozno.Data, wczesne.Item(i)->Wave().Data);
        EXPECT_FALSE(pozno.Data.empty());
        const auto grane = graj(d.DXSound1);
        EXPECT_EQ(grane, graj(wczesnyDevice));
        // Two silent buffers would also be equal, so the output must contain sound as well.
        EXPECT_NE(grane, std::vector<std::int16_t>(grane.size(), 0));
        d.ZatrzymajDzwiek(i);
        wczesne.Item(i)->Stop();
    }
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the tests pass
    // literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was unset, which differs from being set to an empty
        // string, so it is removed again.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The device through SDL, with its dummy driver standing in for a sound card.
TEST(SoundDevice, OpensTheAudioOutput) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Dzwieki d;
    ASSERT_TRUE(d.Inicjuj()) << d.DXSound1.LastError();
    EXPECT_TRUE(d.DXSound1.HasOutput());
    // The program still stops on Ctrl+C and SIGTERM.
    for (int sygnal : {SIGINT, SIGTERM}) {
        struct sigaction obsluga {};
        // A null new action makes sigaction report the current handler without changing it. SDL
        // can install handlers of its own for these signals.
        ASSERT_EQ(sigaction(sygnal, nullptr, &obsluga), 0);
        EXPECT_EQ(obsluga.sa_handler, SIG_DFL) << sygnal;
    }
    d.GrajDzwiek(0);
    EXPECT_TRUE(d.DXWaveList1.Item(0)->Playing());
    d.ZatrzymajDzwiek(0);
    d.DXSound1.Finalize();
    EXPECT_FALSE(d.DXSound1.Initialized());
    d.GrajDzwiek(0);  // buffers went with the device
    EXPECT_FALSE(d.DXWaveList1.Item(0)->Playing());
    ASSERT_TRUE(d.Inicjuj());
    d.GrajDzwiek(0);  // and come back with a new one
    EXPECT_TRUE(d.DXWaveList1.Item(0)->Playing());
}

// InicjujPozniej only notes the request. Either OtworzZamowione or the first played sound fulfils
// it, whichever comes first, and after that OtworzZamowione returns false. Stopping a sound does
// not open the output.
TEST(SoundDevice, AnOutputAskedForLaterOpensBeforeTheFirstSound) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    {
        // Opened when asked: nothing played meanwhile.
        Dzwieki d;
        d.InicjujPozniej();
        EXPECT_FALSE(d.DXSound1.Initialized());
        d.ZatrzymajDzwiek(0);
        EXPECT_FALSE(d.DXSound1.Initialized());
        ASSERT_TRUE(d.OtworzZamowione()) << d.DXSound1.LastError();
        EXPECT_TRUE(d.DXSound1.HasOutput());
        EXPECT_FALSE(d.OtworzZamowione()) << "opened once";
    }
    {
        // A sound played first opens it and is heard.
        Dzwieki d;
        d.InicjujPozniej();
        d.GrajDzwiek(7);
        EXPECT_TRUE(d.DXSound1.HasOutput());
        EXPECT_TRUE(d.DXWaveList1.Item(7)->Playing());
        EXPECT_FALSE(d.CzekaNaOtwarcie());
        // A changed generation would mean that the device was set up anew, which would cut off the
        // sound now playing.
        const auto pokolenie = d.DXSound1.Generation();
        EXPECT_FALSE(d.OtworzZamowione());
        EXPECT_EQ(d.DXSound1.Generation(), pokolenie) << "not opened again under the playing sound";
        EXPECT_TRUE(d.DXWaveList1.Item(7)->Playing());
    }
    // Never asked for: stays closed.
    Dzwieki d;
    EXPECT_FALSE(d.OtworzZamowione());
    d.GrajDzwiek(7);
    EXPECT_FALSE(d.DXSound1.Initialized());
}

// Waits, up to two seconds, until the condition holds.
template <class F>
bool czekajNaDzwiek(F warunek) {
    // The steady clock is not affected by changes to the system time, so the limit holds.
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!warunek()) {
        if (std::chrono::steady_clock::now() > koniec) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Follows the output through its cycle: closed by ZamknijPoCiszy after enough silence, reopened by
// the next sound, then a failed reopening with its retry delay. While closed like this the device
// still counts as initialised and keeps its buffers, so the generation does not change.
TEST(SoundDevice, SilenceClosesTheOutputAndTheNextSoundOpensIt) {
    using namespace std::chrono_literals;
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Dzwieki d;
    TDXSound& dev = d.DXSound1;
    ASSERT_TRUE(d.Inicjuj()) << dev.LastError();
    // Shortens the required silence to 60 ms and the retry interval to 300 ms, to keep the test
    // quick.
    dev.UstawCzasy(60ms, 300ms);
    // A fifth of a second of sound, to be heard whole.
    d.DXWaveList1.Item(4)->SetWave(makeWave(8820, [](std::size_t) { return 1000; }));
    // Converts 60 ms to frames, 2646 at 44100 Hz. Multiplying before the division avoids losing
    // the fraction of Rate / 1000.
    auto cisza = [&] { return dev.Mixer().silentFrames() >= 60 * TDXSound::Rate / 1000; };

    // A looped sound keeps it open however long it plays.
    d.GrajDzwiek(7);
    std::this_thread::sleep_for(150ms);
    dev.ZamknijPoCiszy();
    EXPECT_TRUE(dev.HasOutput());
    d.ZatrzymajDzwiek(7);
    // The loop has only just stopped, so too few silent frames have been counted for the output to
    // close.
    dev.ZamknijPoCiszy();
    EXPECT_TRUE(dev.HasOutput()) << "closed before the silence lasted";
    ASSERT_TRUE(czekajNaDzwiek(cisza));
    dev.ZamknijPoCiszy();
    EXPECT_FALSE(dev.HasOutput());
    EXPECT_TRUE(dev.Uspiony());
    EXPECT_TRUE(dev.Initialized());

    // A sound asked for now opens it and plays from its start to its end.
    const auto pokolenie = dev.Generation();
    d.GrajDzwiek(4);
    EXPECT_TRUE(dev.HasOutput());
    EXPECT_FALSE(dev.Uspiony());
    EXPECT_EQ(dev.Generation(), pokolenie) << "the sounds' buffers are kept";
    TWaveCollectionItem& trzask = *d.DXWaveList1.Item(4);
    EXPECT_TRUE(trzask.Playing());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(czekajNaDzwiek([&] { return !trzask.Playing(); }));
    // The sound lasts 200 ms; the lower bound leaves room because output is mixed in blocks and
    // can run ahead of the clock.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms) << "cut short";

    // A reopening that fails leaves the sounds silent and is not tried
    // again before the retry interval.
    ASSERT_TRUE(czekajNaDzwiek(cisza));
    dev.ZamknijPoCiszy();
    ASSERT_FALSE(dev.HasOutput());
    {
        // Makes the reopening fail. The scope ends before the next attempt, which puts the dummy
        // driver back.
        ScopedEnv brak("SDL_AUDIODRIVER", "no-such-driver");
        d.GrajDzwiek(4);
        EXPECT_FALSE(dev.HasOutput());
        EXPECT_FALSE(trzask.Playing());
    }
    // The driver would work again by now, so only the retry interval keeps the output closed.
    d.GrajDzwiek(7);
    EXPECT_FALSE(dev.HasOutput()) << "tried again at once";
    EXPECT_FALSE(d.DXWaveList1.Item(7)->Playing());
    // Just over the 300 ms interval, so the next play may try again.
    std::this_thread::sleep_for(320ms);
    d.GrajDzwiek(7);
    EXPECT_TRUE(dev.HasOutput());
    EXPECT_TRUE(d.DXWaveList1.Item(7)->Playing());
}

// A failed opening leaves an error text and silent sounds, but the mark for the requested loop is
// still set.
TEST(SoundDevice, NoAudioOutputMeansSilence) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Dzwieki silent;
    EXPECT_FALSE(silent.Inicjuj());
    EXPECT_FALSE(silent.DXSound1.LastError().empty());
    silent.GrajDzwiek(3);
    EXPECT_FALSE(silent.DXWaveList1.Item(3)->Playing());
    EXPECT_EQ(silent.Grane[3], 1);
}

}  // namespace
}  // namespace nemb
