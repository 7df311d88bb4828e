#pragma once
// What every post does on the telephone, whatever its kind: each call goes
// to the post's method of the same name. A template over the post's class,
// so that the telephone does not depend on it.
#include <string>

#include "comms/RozmowcyTelefonu.h"

namespace nemb {

template <class Rozmowca, class P>
class TelefonPostu : public Rozmowca {
public:
    explicit TelefonPostu(P& post) : post_(post) {}

    void Wywolanie() override { post_.Wywolanie(); }
    void OtworzRozmowe() override { post_.OtworzRozmowe(); }
    std::string Dyzurny() const override { return post_.Dyzurny(); }
    void Przedstawienie() override { post_.Przedstawienie(); }
    void KoniecRozmowy() override { post_.KoniecRozmowy(); }
    void DodajPowtorzenie(const std::string& w, const std::string& r) override { post_.DodajPowtorzenie(w, r); }
    void UsunPowtorzenie(const std::string& r) override { post_.UsunPowtorzenie(r); }

protected:
    P& post_;
};

}  // namespace nemb
