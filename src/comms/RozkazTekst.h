#pragma once
// The texts of written orders: the compact restriction lines the engine
// takes, and the words the signaller dictates, column by column, in the
// wording of the printed forms.
#include <string>
#include <vector>

#include "comms/RozkazBlanki.h"

namespace nemb {

// The stem every name of the written order is built from.
inline constexpr const char* RdzenPisemny = "pisemn";

// The free text of a blank on one line: each line break becomes a blank,
// and one blank left at the end is dropped.
std::string TekstNotatki(std::string tekst);

// One restriction row: when valid, appends its compact line to `linie` and
// its spoken words to `kolumna`; an invalid row adds nothing. Answers
// whether the row was valid.
bool WierszOgraniczenia(const TWierszBlankietu& w, std::vector<std::string>& linie,
                        std::string& kolumna);
// The compact line only.
bool TekstOdcinka(const TWierszBlankietu& w, std::vector<std::string>& linie);

// The columns of each order, to follow the opening, and the rows' lines.
struct TTrescRozkazu {
    std::string kolumny;
    std::vector<std::string> linie;
    int waznychWierszy = 0;
};
TTrescRozkazu TrescRozkazu(const TBlankietO& b);
TTrescRozkazu TrescRozkazu(const TBlankietS& b);
TTrescRozkazu TrescRozkazu(const TBlankietN& b);

// "„O”", "„S”" or "„N”".
std::string ZnakRozkazu(TRodzajRozkazu r);
// The body: "ozkaz pisemny „S” nr 118 dla pociągu nr 12345, data dzisiejsza"
// and the columns.
std::string CialoRozkazu(TRodzajRozkazu r, int numer, const std::string& pociag,
                         const std::string& kolumny);
// Said into the radio log, with the sign-off.
std::string TekstMowiony(const std::string& cialo, const std::string& czas,
                         const std::string& nazwisko);
// Handed to the engine, which has the driver read it back.
std::string TekstDlaSilnika(const std::string& cialo);

}  // namespace nemb
