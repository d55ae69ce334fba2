/*
 * Keeps the door's phrases in a table fixed at compile time, proves while compiling that they fit
 * the screen, and hands out rows of it. It also turns a caller's raw name into bytes fit to
 * display. The two halves meet in kLongestShownName: the width check reserves that many columns
 * for the name, and shownCallerName() cuts to it. Rows come out as UTF-8 with "{name}" and
 * "{date}" still in them, while the name stays in the board's code page, so both need one encoding
 * before they are joined. Nothing here changes at run time, so the functions can be called in any
 * order.
 */
#include "door/door_words.h"

#include "daily/settings.h"
#include "text/lines.h"

namespace kalendo {
namespace {

// The English row is the door's lines as they have always been; the others
// say the same as a board in each country would, addressing the caller as
// its daily phrases address nobody, and naming the board as its callers do
// (Mailbox in German, BBS elsewhere).
constexpr std::array kDoorWords = {
    DoorWordsRow{"en",
                 "Welcome, {name}!",
                 " Arrows [ ] + - move   PgUp PgDn < > month   ? help   Q back",
                 {"Left and right arrows, [ ] or - +: the day before or after",
                  "Up and down arrows: the week before or after",
                  "PgUp and PgDn, < or >: the month before or after",
                  "?: these keys    Q or Esc: back to the board",
                  "Enter: the screen of the chosen day's occasion",
                  "U: the occasions of the next 60 days", "",
                  "Press a key to go back to the calendar."},
                 "No key pressed for too long: back to the board.",
                 "Your time on the board is up.",
                 "Day",
                 "There is no screen for this day.",
                 "Occasions of the next 60 days from {date}",
                 "Days",
                 "No occasions in the next 60 days."},
    DoorWordsRow{
        "de",
        "Willkommen, {name}!",
        " Pfeile [ ] + - wählen   PgUp PgDn < > Monat   ? Hilfe   Q zurück",
        {"Pfeil links und rechts, [ ] oder - +: der Tag davor oder danach",
         "Pfeil hoch und runter: die Woche davor oder danach",
         "PgUp und PgDn, < oder >: der Monat davor oder danach",
         "?: diese Tasten    Q oder Esc: zurück zur Mailbox",
         "Enter: der Bildschirm des Anlasses am gewählten Tag",
         "U: die Anlässe der nächsten 60 Tage", "",
         "Eine Taste drücken, um zum Kalender zurückzukehren."},
        "Zu lange keine Taste gedrückt: zurück zur Mailbox.",
        "Deine Zeit in der Mailbox ist abgelaufen.",
        "Tag",
        "Für diesen Tag gibt es keinen Bildschirm.",
        "Anlässe der nächsten 60 Tage ab {date}",
        "Tage",
        "Keine Anlässe in den nächsten 60 Tagen."},
    DoorWordsRow{
        "fr",
        "Bienvenue, {name} !",
        " Flèches [ ] + - choisir   PgUp PgDn < > mois   ? aide   Q retour",
        {"Flèches gauche et droite, [ ] ou - + : le jour d'avant ou d'après",
         "Flèches haut et bas : la semaine d'avant ou d'après",
         "PgUp et PgDn, < ou > : le mois d'avant ou d'après",
         "? : ces touches    Q ou Échap : retour au BBS",
         "Entrée : l'écran de l'événement du jour choisi",
         "U : les événements des 60 prochains jours", "",
         "Appuyez sur une touche pour revenir au calendrier."},
        "Aucune touche depuis trop longtemps : retour au BBS.",
        "Votre temps sur le BBS est écoulé.",
        "Jour",
        "Il n'y a pas d'écran pour ce jour.",
        "Événements des 60 prochains jours à partir du {date}",
        "Jours",
        "Aucun événement dans les 60 prochains jours."},
    DoorWordsRow{
        "es",
        "¡Hola, {name}!",
        " Flechas [ ] + - elegir   PgUp PgDn < > mes   ? ayuda   Q volver",
        {"Flechas izquierda y derecha, [ ] o - +: el día anterior o siguiente",
         "Flechas arriba y abajo: la semana anterior o siguiente",
         "PgUp y PgDn, < o >: el mes anterior o siguiente",
         "?: estas teclas    Q o Esc: volver a la BBS",
         "Intro: la pantalla de la fecha señalada del día elegido",
         "U: las fechas señaladas de los próximos 60 días", "",
         "Pulse una tecla para volver al calendario."},
        "Demasiado tiempo sin pulsar ninguna tecla: de vuelta a la BBS.",
        "Se ha agotado su tiempo en la BBS.",
        "Día",
        "No hay pantalla para este día.",
        "Fechas señaladas de los próximos 60 días desde el {date}",
        "Días",
        "No hay fechas señaladas en los próximos 60 días."},
    DoorWordsRow{
        "it",
        "Ciao, {name}!",
        " Frecce [ ] + - scegli   PgUp PgDn < > mese   ? aiuto   Q indietro",
        {"Frecce sinistra e destra, [ ] o - +: il giorno prima o dopo",
         "Frecce su e giù: la settimana prima o dopo",
         "PgUp e PgDn, < o >: il mese prima o dopo",
         "?: questi tasti    Q o Esc: ritorno alla BBS",
         "Invio: la schermata della ricorrenza del giorno scelto",
         "U: le ricorrenze dei prossimi 60 giorni", "",
         "Premere un tasto per tornare al calendario."},
        "Nessun tasto premuto da troppo tempo: ritorno alla BBS.",
        "Il tempo a disposizione sulla BBS è finito.",
        "Giorno",
        "Non c'è una schermata per questo giorno.",
        "Ricorrenze dei prossimi 60 giorni dal {date}",
        "Giorni",
        "Nessuna ricorrenza nei prossimi 60 giorni."},
    DoorWordsRow{
        "nl",
        "Welkom, {name}!",
        " Pijlen [ ] + - kiezen   PgUp PgDn < > maand   ? hulp   Q terug",
        {"Pijl links en rechts, [ ] of - +: de dag ervoor of erna",
         "Pijl omhoog en omlaag: de week ervoor of erna",
         "PgUp en PgDn, < of >: de maand ervoor of erna",
         "?: deze toetsen    Q of Esc: terug naar de BBS",
         "Enter: het scherm van de feestdag op de gekozen dag",
         "U: de feestdagen van de komende 60 dagen", "",
         "Druk op een toets om terug te gaan naar de kalender."},
        "Te lang geen toets ingedrukt: terug naar de BBS.",
        "Je tijd op de BBS is om.",
        "Dag",
        "Er is geen scherm voor deze dag.",
        "Feestdagen van de komende 60 dagen vanaf {date}",
        "Dagen",
        "Geen feestdagen in de komende 60 dagen."},
    DoorWordsRow{
        "sv",
        "Välkommen, {name}!",
        " Pilar [ ] + - välj   PgUp PgDn < > månad   ? hjälp   Q tillbaka",
        {"Vänster- och högerpil, [ ] eller - +: dagen före eller efter",
         "Upp- och nedpil: veckan före eller efter",
         "PgUp och PgDn, < eller >: månaden före eller efter",
         "?: de här tangenterna    Q eller Esc: tillbaka till BBS:en",
         "Enter: skärmen för den valda dagens högtid",
         "U: högtiderna de kommande 60 dagarna", "",
         "Tryck på en tangent för att gå tillbaka till kalendern."},
        "Ingen tangent nedtryckt på för länge: tillbaka till BBS:en.",
        "Din tid på BBS:en är slut.",
        "Dag",
        "Det finns ingen skärm för den här dagen.",
        "Högtider de kommande 60 dagarna från {date}",
        "Dagar",
        "Inga högtider de kommande 60 dagarna."},
    DoorWordsRow{
        "fi",
        "Tervetuloa, {name}!",
        " Nuolet [ ] + - valitse   PgUp PgDn < > kuukausi   ? ohje   Q "
        "takaisin",
        {"Nuoli vasemmalle ja oikealle, [ ] tai - +: edellinen tai seuraava "
         "päivä",
         "Nuoli ylös ja alas: edellinen tai seuraava viikko",
         "PgUp ja PgDn, < tai >: edellinen tai seuraava kuukausi",
         "?: nämä näppäimet    Q tai Esc: takaisin BBS:ään",
         "Enter: valitun päivän juhlapäivän näyttö",
         "U: seuraavan 60 päivän juhlapäivät", "",
         "Paina jotakin näppäintä palataksesi kalenteriin."},
        "Näppäintä ei painettu liian pitkään aikaan: takaisin BBS:ään.",
        "Aikasi BBS:llä on loppunut.",
        "Päivä",
        "Tälle päivälle ei ole näyttöä.",
        "Seuraavan 60 päivän juhlapäivät {date} alkaen",
        "Päiviä",
        "Ei juhlapäiviä seuraavan 60 päivän aikana."},
    DoorWordsRow{
        "da",
        "Velkommen, {name}!",
        " Pile [ ] + - vælg   PgUp PgDn < > måned   ? hjælp   Q tilbage",
        {"Venstre- og højrepil, [ ] eller - +: dagen før eller efter",
         "Op- og nedpil: ugen før eller efter",
         "PgUp og PgDn, < eller >: måneden før eller efter",
         "?: disse taster    Q eller Esc: tilbage til BBS'en",
         "Enter: skærmen for den valgte dags mærkedag",
         "U: mærkedagene i de næste 60 dage", "",
         "Tryk på en tast for at gå tilbage til kalenderen."},
        "Ingen tast trykket i for lang tid: tilbage til BBS'en.",
        "Din tid på BBS'en er udløbet.",
        "Dag",
        "Der er ingen skærm til denne dag.",
        "Mærkedage i de næste 60 dage fra {date}",
        "Dage",
        "Ingen mærkedage i de næste 60 dage."},
    DoorWordsRow{
        "nb",
        "Velkommen, {name}!",
        " Piler [ ] + - velg   PgUp PgDn < > måned   ? hjelp   Q tilbake",
        {"Venstre- og høyrepil, [ ] eller - +: dagen før eller etter",
         "Opp- og nedpil: uken før eller etter",
         "PgUp og PgDn, < eller >: måneden før eller etter",
         "?: disse tastene    Q eller Esc: tilbake til BBS-en",
         "Enter: skjermen for den valgte dagens merkedag",
         "U: merkedagene de neste 60 dagene", "",
         "Trykk på en tast for å gå tilbake til kalenderen."},
        "Ingen tast trykket på for lenge: tilbake til BBS-en.",
        "Tiden din på BBS-en er ute.",
        "Dag",
        "Det finnes ingen skjerm for denne dagen.",
        "Merkedager de neste 60 dagene fra {date}",
        "Dager",
        "Ingen merkedager de neste 60 dagene."},
    DoorWordsRow{
        "ru",
        "Добро пожаловать, {name}!",
        " Стрелки [ ] + - выбор   PgUp PgDn < > месяц   ? помощь   Q назад",
        {"Стрелки влево и вправо, [ ] или - +: день назад или вперёд",
         "Стрелки вверх и вниз: неделя назад или вперёд",
         "PgUp и PgDn, < или >: месяц назад или вперёд",
         "?: эти клавиши    Q или Esc: возврат на BBS",
         "Enter: экран праздника выбранного дня",
         "U: праздники ближайших 60 дней", "",
         "Нажмите любую клавишу, чтобы вернуться к календарю."},
        "Слишком долго не нажималась ни одна клавиша: возврат на BBS.",
        "Ваше время на BBS истекло.",
        "День",
        "Для этого дня нет экрана.",
        "Праздники ближайших 60 дней с {date}",
        "Дней",
        "В ближайшие 60 дней праздников нет."},
};

// The characters of UTF-8 `text`: its bytes that do not continue one.
constexpr std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them and
    // something else for ASCII and lead bytes. "Día" is 44 C3 AD 61: AD is skipped and the count
    // is 3, though size() would give 4. The text must be valid UTF-8 for the count to hold, and a
    // combining mark would count as a character of its own.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Measures the row as it will look once filled in, not as it is stored. Each placeholder, "{name}"
// or "{date}", is 6 characters long, so 6 is taken off and the longest replacement added.
// "Welcome, {name}!" has 16 characters and counts as 16 - 6 + 40 = 50; the English heading has 41
// and counts as 41 - 6 + 10 = 45. The sum relies on the placeholder standing exactly once in its
// phrase; a longer date format would need a new figure in place of the 10.
constexpr bool fitsALine(const DoorWordsRow& row) {
  constexpr std::size_t kLine = 79;
  // The greeting with a name as long as it can be shown.
  if (characters(row.greeting) - 6 + kLongestShownName > kLine) return false;
  // Each help line is measured by itself, since none holds a placeholder. The empty entry counts 0
  // and passes.
  for (std::string_view line : row.help) {
    if (characters(line) > kLine) return false;
  }
  // The heading with the date, ten characters, for "{date}".
  if (characters(row.upcoming) - 6 + 10 > kLine) return false;
  // These phrases are shown as they stand, so their plain length is compared; the leading blank of
  // the keys counts too. daysToGo heads a column and has the tighter limit of 8 characters:
  // "Päiviä" passes with 6, although it takes 8 bytes.
  return characters(row.keys) <= kLine && characters(row.idle) <= kLine &&
         characters(row.timeUp) <= kLine && characters(row.noScreen) <= kLine &&
         characters(row.noUpcoming) <= kLine && characters(row.daysToGo) <= 8;
}

// Being constexpr, this can run inside the static_assert below, which is why the table and both
// helpers are constexpr as well. It stops at the first row that is too wide and does not tell
// which one it was.
constexpr bool allFitALine() {
  for (const DoorWordsRow& row : kDoorWords) {
    if (!fitsALine(row)) return false;
  }
  return true;
}
// A phrase that is too long stops the build instead of wrapping on a caller's screen. The same
// message appears when daysToGo goes over its 8 characters, so look there too if no line seems
// wide.
static_assert(allFitALine(), "a door line is wider than 79 columns");

}  // namespace

// The span points into the static table and stays valid for the whole run. The order of rows
// matters: the test compares row i with entry i of languageRows(), so a new language goes in at
// the same position in both.
std::span<const DoorWordsRow> doorWordsRows() { return kDoorWords; }

// Returns a reference into the table, not a copy, so it outlives `settings`, and the same language
// gives the same address each time; the test compares addresses.
const DoorWordsRow& doorWords(const Settings& settings) {
  // The language is a pointer that may be null, as in default Settings, so it is checked before
  // its code is read.
  if (settings.language != nullptr) {
    for (const DoorWordsRow& row : kDoorWords) {
      // The code must match exactly, letter case included.
      if (row.language == settings.language->code) return row;
    }
  }
  // Reached without a language and also when no row has its code. English is the fallback only
  // because its row stands first, so that row must keep its place.
  return kDoorWords.front();
}

// Works in three steps whose order matters: replace bytes one for one, trim, then cut and trim
// again. It treats one byte as one character, so it must get the name in a single-byte code page;
// in UTF-8 the cut could split a character. A name that is empty or all blanks gives an empty
// string, which the caller must be ready for.
std::string shownCallerName(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    // Where char is signed, a byte such as 0x89 is negative: it would pass for a control byte in
    // the next test, and the comparison with 0xFF would never be true.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // Replacing the escape byte is enough to disarm a sequence: what follows it stays as plain
      // text, so ESC "[2J" shows as "?[2J". A zero byte is handled the same way and does not end
      // the name.
      shown += '?';
    } else if (byte == 0xFF) {
      // Done before trimming, so that these bytes at either end are dropped like ordinary blanks;
      // a name of nothing but 0xFF becomes empty.
      shown += ' ';
    } else {
      shown += c;
    }
  }
  // Comes before the length check so that leading blanks do not use up the 40 places. A tab at the
  // start is already '?' by now and therefore stays.
  shown = std::string(trim(shown));
  if (shown.size() > kLongestShownName) {
    shown.resize(kLongestShownName);
    // The cut can fall just after a blank within the name. 39 letters, a blank and "yz" make 42
    // bytes; cut to 40 they end in the blank, and this second trim leaves the 39 letters.
    shown = std::string(trim(shown));
  }
  return shown;
}

}  // namespace kalendo
