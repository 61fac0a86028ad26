<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>Accessibility</name>
    <message>
        <source>klawisz %1 z %2, wybrany</source>
        <translation>key %1 of %2, chosen</translation>
    </message>
    <message>
        <source>klawisz %1 z %2, wyszarzony</source>
        <translation>key %1 of %2, greyed out</translation>
    </message>
    <message>
        <source>klawisz %1 z %2</source>
        <translation>key %1 of %2</translation>
    </message>
    <message>
        <source>liczba %1</source>
        <translation>number %1</translation>
    </message>
    <message>
        <source>liczba %1, dobrze</source>
        <translation>number %1, right</translation>
    </message>
    <message>
        <source>%1: %2, zwiększ</source>
        <translation>%1: %2, increase</translation>
    </message>
    <message>
        <source>%1: %2, zmniejsz</source>
        <translation>%1: %2, decrease</translation>
    </message>
</context>
<context>
    <name>AdultQuestion</name>
    <message>
        <source>Drobinek - pytanie dla dorosłego</source>
        <translation>Drobinek - a question for an adult</translation>
    </message>
    <message>
        <source>Pytanie dla dorosłego</source>
        <translation>A question for an adult</translation>
    </message>
    <message>
        <source>Tę część programu otwiera dorosły.</source>
        <translation>An adult opens this part of the program.</translation>
    </message>
    <message>
        <source>Ile to jest %1 + %2?</source>
        <translation>What is %1 + %2?</translation>
    </message>
    <message>
        <source>Odpowiedź</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>To nie jest dobra odpowiedź. Spróbuj jeszcze raz.</source>
        <translation>That is not the right answer. Try again.</translation>
    </message>
</context>
<context>
    <name>Appearance</name>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>Children</name>
    <message>
        <source>kot</source>
        <translation>cat</translation>
    </message>
    <message>
        <source>pies</source>
        <translation>dog</translation>
    </message>
    <message>
        <source>ryba</source>
        <translation>fish</translation>
    </message>
    <message>
        <source>ptak</source>
        <translation>bird</translation>
    </message>
    <message>
        <source>biedronka</source>
        <translation>ladybird</translation>
    </message>
    <message>
        <source>motyl</source>
        <translation>butterfly</translation>
    </message>
    <message>
        <source>jabłko</source>
        <translation>apple</translation>
    </message>
    <message>
        <source>gruszka</source>
        <translation>pear</translation>
    </message>
    <message>
        <source>banan</source>
        <translation>banana</translation>
    </message>
    <message>
        <source>truskawka</source>
        <translation>strawberry</translation>
    </message>
    <message>
        <source>wiśnie</source>
        <translation>cherries</translation>
    </message>
    <message>
        <source>samochód</source>
        <translation>car</translation>
    </message>
    <message>
        <source>łódka</source>
        <translation>boat</translation>
    </message>
    <message>
        <source>samolot</source>
        <translation>aeroplane</translation>
    </message>
    <message>
        <source>rakieta</source>
        <translation>rocket</translation>
    </message>
    <message>
        <source>słońce</source>
        <translation>sun</translation>
    </message>
    <message>
        <source>Wpisz imię dziecka.</source>
        <translation>Type the child’s name.</translation>
    </message>
    <message>
        <source>Imię może mieć najwyżej 30 znaków.</source>
        <translation>A name can have at most 30 characters.</translation>
    </message>
    <message>
        <source>Imię może zawierać tylko litery, cyfry, spacje, kropkę, łącznik i apostrof.</source>
        <translation>A name may hold only letters, digits, spaces, a full stop, a hyphen and an apostrophe.</translation>
    </message>
    <message>
        <source>Jest już dziecko o tym imieniu.</source>
        <translation>There is already a child with this name.</translation>
    </message>
    <message>
        <source>brak katalogu na ustawienia</source>
        <translation>there is no folder for the settings</translation>
    </message>
    <message>
        <source>można dodać najwyżej 30 dzieci</source>
        <translation>at most 30 children can be added</translation>
    </message>
    <message>
        <source>nie udało się nadać nowego numeru</source>
        <translation>no new number could be given</translation>
    </message>
    <message>
        <source>nie ma takiego dziecka</source>
        <translation>there is no such child</translation>
    </message>
    <message>
        <source>nie usunięto wyników</source>
        <translation>the results were not removed</translation>
    </message>
    <message>
        <source>nie udało się zapisać listy dzieci</source>
        <translation>the list of children could not be saved</translation>
    </message>
</context>
<context>
    <name>KtoGra</name>
    <message>
        <source>Gość</source>
        <translation>Guest</translation>
    </message>
    <message>
        <source>Kto gra?</source>
        <translation>Who is playing?</translation>
    </message>
</context>
<context>
    <name>LevelChart</name>
    <message>
        <source>Poziom automatyczny w kolejnych dniach</source>
        <translation>The automatic level day by day</translation>
    </message>
    <message>
        <source>Najwyższy szczebel dnia (od 1 do %1): %2 dnia %3.</source>
        <translation>The highest level of the day (from 1 to %1): %2 on %3.</translation>
    </message>
    <message>
        <source>Najwyższy szczebel dnia (od 1 do %1): %2 dnia %3, %4 dnia %5; najwyżej %6.</source>
        <translation>The highest level of the day (from 1 to %1): %2 on %3, %4 on %5; highest %6.</translation>
    </message>
    <message>
        <source>Poziom automatyczny: najwyższy szczebel dnia</source>
        <translation>Automatic level: the highest level of the day</translation>
    </message>
</context>
<context>
    <name>LiniaKomend</name>
    <message>
        <source>Spróbuj „drobinekplus --help”, aby zobaczyć dostępne opcje.</source>
        <translation>Try “drobinekplus --help” to see the options.</translation>
    </message>
    <message>
        <source>opcja „--lang” wymaga kodu języka: pl, uk lub en</source>
        <translation>the option “--lang” needs a language code: pl, uk or en</translation>
    </message>
    <message>
        <source>nieznany język „%1” (dozwolone: pl, uk, en)</source>
        <translation>unknown language “%1” (allowed: pl, uk, en)</translation>
    </message>
    <message>
        <source>nieznana opcja „%1”</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>nieoczekiwany argument „%1”</source>
        <translation>unexpected argument “%1”</translation>
    </message>
</context>
<context>
    <name>Pomoc</name>
    <message>
        <source>pokazuje tę pomoc i kończy</source>
        <translation>shows this help and exits</translation>
    </message>
    <message>
        <source>pokazuje wersję programu i kończy</source>
        <translation>shows the program&apos;s version and exits</translation>
    </message>
    <message>
        <source>język okien: pl, uk lub en (zamiast języka systemu)</source>
        <translation>the windows&apos; language: pl, uk or en (instead of the system&apos;s)</translation>
    </message>
    <message>
        <source>kończy opcje</source>
        <translation>ends the options</translation>
    </message>
    <message>
        <source>(lub w katalogach z $XDG_CONFIG_DIRS)</source>
        <translation>(or in the folders of $XDG_CONFIG_DIRS)</translation>
    </message>
    <message>
        <source>Pierwszy wiersz ustawień to [Ustawienia]; każdy klucz można pominąć,
wielkość liter nie ma znaczenia, wiersz zaczęty od ; lub # to komentarz.
Plik może być zapisany w UTF-8 albo w UTF-16 ze znacznikiem kolejności bajtów
(jak „Unicode” Notatnika); program zapisuje go zawsze w UTF-8.</source>
        <translation>The first line of the settings is [Ustawienia]; any key may be left out,
letter case does not matter, a line starting with ; or # is a comment.
The file may be saved in UTF-8 or in UTF-16 with a byte-order mark
(Notepad&apos;s “Unicode”); the program always saves it in UTF-8.</translation>
    </message>
    <message>
        <source>Użycie: drobinekplus [OPCJA]
DrobinekPlus: ćwiczenie pojęcia liczby (od 0 do 6) dla małych dzieci.
</source>
        <translation>Usage: drobinekplus [OPTION]
DrobinekPlus: an exercise in the concept of number (0 to 6) for young children.
</translation>
    </message>
    <message>
        <source>Opcje biblioteki Qt (np. -platform, -style) program przekazuje do niej.
</source>
        <translation>Options of the Qt library (such as -platform, -style) are passed on to it.
</translation>
    </message>
    <message>
        <source>Plik ustawień: gdy w oknie ustawień zaznaczono „Zapamiętaj ustawienia”,
program zapisuje ustawienia w pliku
</source>
        <translation>Settings file: when “Zapamiętaj ustawienia” (remember the settings) is ticked in the
settings window, the program saves the settings in the file
</translation>
    </message>
    <message>
        <source>  (domyślnie %1)
</source>
        <translation>  (by default %1)
</translation>
    </message>
    <message>
        <source>i wczytuje je przy następnym uruchomieniu. Plik
</source>
        <translation>and loads them the next time it starts. The file
</translation>
    </message>
    <message>
        <source>podaje wartości początkowe dla wszystkich;
plik użytkownika ma pierwszeństwo i zawiera tylko to, co użytkownik zmienił.
</source>
        <translation>gives the starting values for everyone;
the user&apos;s file comes first and holds only what the user changed.
</translation>
    </message>
    <message>
        <source>Klucze:
</source>
        <translation>Keys:
</translation>
    </message>
    <message>
        <source>Wyniki (gdy zaznaczono „Zapisuj wyniki”): %1
</source>
        <translation>Results (when “Zapisuj wyniki” is ticked): %1
</translation>
    </message>
    <message>
        <source>Uwagi programu (np. pominięte wiersze pliku ustawień): %1
</source>
        <translation>The program&apos;s notes (such as skipped lines of the settings file): %1
</translation>
    </message>
    <message>
        <source>Kilkoro dzieci (gdy zaznaczono „Kilkoro dzieci”, Dzieci=true; tylko we wspólnym
pliku ustawień): lista dzieci, ustawienia i wyniki każdego dziecka (&lt;id&gt; nadaje program):
</source>
        <translation>Several children (when “Kilkoro dzieci” is ticked, Dzieci=true; in the shared
settings file only): the list of children, each child&apos;s settings and results (the program makes the &lt;id&gt;):
</translation>
    </message>
</context>
<context>
    <name>ResultsError</name>
    <message>
        <source>nie ustalono katalogu na wyniki (brak zmiennej HOME)</source>
        <translation>no folder for the results is known (the variable HOME is not set)</translation>
    </message>
    <message>
        <source>wiersz z końcem wiersza</source>
        <translation>a line with a line end in it</translation>
    </message>
    <message>
        <source>nie można utworzyć katalogu %1</source>
        <translation>the folder %1 cannot be created</translation>
    </message>
    <message>
        <source>nie można zablokować pliku: %1</source>
        <translation>the file cannot be locked: %1</translation>
    </message>
    <message>
        <source>to nie jest zwykły plik</source>
        <translation>it is not a regular file</translation>
    </message>
</context>
<context>
    <name>SettingKey</name>
    <message>
        <source>poziom trudności: liczba klawiszy</source>
        <translation>difficulty: the number of keys</translation>
    </message>
    <message>
        <source>największa liczba pokazywana na klawiszu</source>
        <translation>the largest number shown on a key</translation>
    </message>
    <message>
        <source>wszystkie klawisze pokazują różne liczby</source>
        <translation>all keys show different numbers</translation>
    </message>
    <message>
        <source>podpowiedź: cyfra na każdym klawiszu</source>
        <translation>hint: a digit on every key</translation>
    </message>
    <message>
        <source>po dobrej odpowiedzi cyfra klawisza staje się wielka i czerwona</source>
        <translation>after a right answer the key&apos;s digit turns big and red</translation>
    </message>
    <message>
        <source>sposób ułożenia kształtów na klawiszu</source>
        <translation>how the shapes are arranged on a key</translation>
    </message>
    <message>
        <source>kształty na klawiszach</source>
        <translation>the shapes on the keys</translation>
    </message>
    <message>
        <source>kolor kształtów</source>
        <translation>the shapes&apos; colour</translation>
    </message>
    <message>
        <source>nagroda za dobrą odpowiedź</source>
        <translation>the reward for a right answer</translation>
    </message>
    <message>
        <source>liczba jest wypowiadana głosem</source>
        <translation>the number is spoken aloud</translation>
    </message>
    <message>
        <source>pytania mogą zawierać liczbę 0</source>
        <translation>questions may ask for the number 0</translation>
    </message>
    <message>
        <source>słowo wypowiadane dla liczby 0</source>
        <translation>the word said for 0: zero, nic (nothing), puste (empty), niema (none)</translation>
    </message>
    <message>
        <source>po dobrej odpowiedzi głos liczy kształty klawisza</source>
        <translation>after a right answer the voice counts the key&apos;s shapes</translation>
    </message>
    <message>
        <source>liczba bez odpowiedzi jest wypowiadana ponownie</source>
        <translation>a number left unanswered is said again</translation>
    </message>
    <message>
        <source>ustawienia są zapamiętywane w pliku użytkownika</source>
        <translation>the settings are kept in the user&apos;s file</translation>
    </message>
    <message>
        <source>menu i odnośnik pomocy najpierw proszą o odpowiedź dorosłego</source>
        <translation>the menu and the help link first ask for an adult&apos;s answer</translation>
    </message>
    <message>
        <source>skanowanie przełącznikami: brak, jeden (krok sam), dwa (krok i wybór)</source>
        <translation>switch scanning: brak (none), jeden (one: steps by itself), dwa (two: step and pick)</translation>
    </message>
    <message>
        <source>czas jednego kroku skanowania w sekundach</source>
        <translation>the time of one scanning step, in seconds</translation>
    </message>
    <message>
        <source>wynik każdego pytania jest zapisywany w pliku wyniki.csv</source>
        <translation>each question&apos;s result is recorded in the file wyniki.csv</translation>
    </message>
    <message>
        <source>język, w którym głos mówi liczby: polski, ukraiński, angielski</source>
        <translation>the language the voice says the numbers in: Polish, Ukrainian, English</translation>
    </message>
    <message>
        <source>język okien (od następnego uruchomienia): auto (języka systemu), polski, ukraiński, angielski</source>
        <translation>the windows&apos; language (from the next start): auto (the system&apos;s), Polish, Ukrainian, English</translation>
    </message>
    <message>
        <source>poziom sam rośnie i maleje z odpowiedziami dziecka</source>
        <translation>the level rises and falls by itself with the child’s answers</translation>
    </message>
    <message>
        <source>obecny poziom automatyczny (1 najłatwiejszy)</source>
        <translation>the current automatic level (1 is the easiest)</translation>
    </message>
    <message>
        <source>najniższy poziom automatyczny</source>
        <translation>the lowest automatic level</translation>
    </message>
    <message>
        <source>najwyższy poziom automatyczny</source>
        <translation>the highest automatic level</translation>
    </message>
    <message>
        <source>kilkoro dzieci: „Kto gra?” na początku, ustawienia i wyniki każdego dziecka osobno (tylko we wspólnym pliku)</source>
        <translation>several children: “Kto gra?” at the start, each child&apos;s own settings and results (in the shared file only)</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Nie udało się zapisać ustawień: %1</source>
        <translation>The settings could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>brak miejsca na dysku</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>przekroczony przydział miejsca na dysku</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>brak uprawnień do zapisu</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>system plików tylko do odczytu</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>w miejscu pliku jest katalog</source>
        <translation>a folder stands where the file should be</translation>
    </message>
    <message>
        <source>w miejscu katalogu jest plik</source>
        <translation>a file stands where a folder should be</translation>
    </message>
    <message>
        <source>brak katalogu</source>
        <translation>the folder is missing</translation>
    </message>
    <message>
        <source>zbyt długa ścieżka</source>
        <translation>the path is too long</translation>
    </message>
    <message>
        <source>zapętlone dowiązania w ścieżce</source>
        <translation>the links in the path form a loop</translation>
    </message>
    <message>
        <source>błąd wejścia-wyjścia dysku</source>
        <translation>disk input/output error</translation>
    </message>
    <message>
        <source>za dużo otwartych plików</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>brak pamięci</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>błąd systemu nr %1</source>
        <translation>system error no. %1</translation>
    </message>
</context>
<context>
    <name>TFDzieci</name>
    <message>
        <source>Dzieci</source>
        <translation>Children</translation>
    </message>
    <message>
        <source>&amp;Dzieci:</source>
        <translation>&amp;Children:</translation>
    </message>
    <message>
        <source>&amp;Imię:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Imię</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Obrazek:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>Uwaga</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Dod&amp;aj</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Z&amp;mień</source>
        <translation>C&amp;hange</translation>
    </message>
    <message>
        <source>&amp;Usuń…</source>
        <translation>&amp;Remove…</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Imiona i wyniki zostają na tym komputerze i nie są nigdzie wysyłane. Usunięcie dziecka usuwa też jego ustawienia i wyniki.</source>
        <translation>Names and results stay on this computer and are never sent anywhere. Removing a child also removes their settings and results.</translation>
    </message>
    <message>
        <source>Nie udało się zapisać zmiany: %1</source>
        <translation>The change could not be saved: %1</translation>
    </message>
    <message>
        <source>Usunąć dziecko „%1”?

Z tego komputera zostaną usunięte także jego ustawienia i wszystkie jego wyniki. Tego nie można cofnąć.</source>
        <translation>Remove the child “%1”?

Their settings and all their results will be removed from this computer too. This cannot be undone.</translation>
    </message>
</context>
<context>
    <name>TFOperacje</name>
    <message>
        <source>Ustawienia</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Wyniki</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>o programie</source>
        <translation>about</translation>
    </message>
    <message>
        <source>odegraj raz jeszcze</source>
        <translation>play once more</translation>
    </message>
    <message>
        <source>Dalej</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Powtórz liczbę</source>
        <translation>Repeat the number</translation>
    </message>
    <message>
        <source>Dzieci</source>
        <translation>Children</translation>
    </message>
    <message>
        <source>Zmień dziecko</source>
        <translation>Change child</translation>
    </message>
    <message numerus="yes">
        <source>Nie udało się zapisać %n wyników</source>
        <translation>
            <numerusform>%n result could not be recorded</numerusform>
            <numerusform>%n results could not be recorded</numerusform>
        </translation>
    </message>
    <message>
        <source> w pliku %1</source>
        <translation> in the file %1</translation>
    </message>
    <message>
        <source>. Sprawdź, czy w tym katalogu można zapisywać pliki i czy na dysku jest miejsce.</source>
        <translation>. Check that files can be written in this folder and that the disk has room.</translation>
    </message>
</context>
<context>
    <name>TFOprogramie</name>
    <message>
        <source>Pomoc w kształtowaniu pojęcia liczby.</source>
        <translation>Help in building the concept of number.</translation>
    </message>
    <message>
        <source>Program jest przeznaczony dla dzieci, które poznają liczby od 0 do 6.</source>
        <translation>The program is meant for children who are getting to know numbers 0 to 6.</translation>
    </message>
    <message>
        <source>Dziecko słucha liczby i wybiera klawisz z tyloma kształtami, ile wynosi liczba.</source>
        <translation>The child listens to the number and picks the key with that many shapes.</translation>
    </message>
    <message>
        <source>Najlepiej ćwiczyć razem z rodzicem lub nauczycielem, którzy w oknie</source>
        <translation>It is best to practise with a parent or a teacher, who choose in the</translation>
    </message>
    <message>
        <source>ustawień dobiorą liczbę klawiszy, kształty i nagrody do dziecka.</source>
        <translation>settings window the number of keys, the shapes and rewards for the child.</translation>
    </message>
    <message>
        <source>Głos czytający liczby został zsyntetyzowany programem espeak-ng.</source>
        <translation>The voice that reads the numbers was synthesised with espeak-ng.</translation>
    </message>
    <message>
        <source>Licencja: GNU General Public License w wersji 3 lub późniejszej (GPL-3.0-or-later).</source>
        <translation>Licence: GNU General Public License version 3 or later (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>  O programie...</source>
        <translation>  About the program...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>pomoc</source>
        <translation>help</translation>
    </message>
    <message>
        <source>pomoc.html</source>
        <extracomment>The help page&apos;s file in this language, beside the Polish pomoc.html.</extracomment>
        <translation>pomoc.en.html</translation>
    </message>
    <message>
        <source>Nie można otworzyć strony
%1</source>
        <translation>The page cannot be opened
%1</translation>
    </message>
    <message>
        <source>Nie znaleziono programu xdg-open, który otwiera strony w domyślnej przeglądarce.</source>
        <translation>The program xdg-open, which opens pages in the default web browser, was not found.</translation>
    </message>
    <message>
        <source>Nie udało się uruchomić polecenia:
%1</source>
        <translation>The command could not be started:
%1</translation>
    </message>
</context>
<context>
    <name>TFParametry</name>
    <message>
        <source>Poziom trudności [1..6]</source>
        <translation>Difficulty level [1..6]</translation>
    </message>
    <message>
        <source>(liczba klawiszy)</source>
        <translation>(number of keys)</translation>
    </message>
    <message>
        <source>Największa pokazywana liczba [1..6]</source>
        <translation>Largest number shown [1..6]</translation>
    </message>
    <message>
        <source>Liczba klawiszy</source>
        <translation>Number of keys</translation>
    </message>
    <message>
        <source>Największa pokazywana liczba</source>
        <translation>Largest number shown</translation>
    </message>
    <message>
        <source>Wszystkie cyfry mają być różne</source>
        <translation>All digits must differ</translation>
    </message>
    <message>
        <source>Z Głosem</source>
        <translation>With voice</translation>
    </message>
    <message>
        <source>Pokaż podpowiedzi na klawiszach</source>
        <translation>Show hints on the keys</translation>
    </message>
    <message>
        <source>Wielka Czerwona Cyfra</source>
        <translation>Big Red Digit</translation>
    </message>
    <message>
        <source>Sposób ułożenia kształtów</source>
        <translation>Arrangement of shapes</translation>
    </message>
    <message>
        <source>Linia</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Domino</source>
        <translation>Domino</translation>
    </message>
    <message>
        <source>Losowo</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Kształty</source>
        <translation>Shapes</translation>
    </message>
    <message>
        <source>Kółka</source>
        <translation>Circles</translation>
    </message>
    <message>
        <source>Kwadraty</source>
        <translation>Squares</translation>
    </message>
    <message>
        <source>Romby</source>
        <translation>Diamonds</translation>
    </message>
    <message>
        <source>Trójkąty</source>
        <translation>Triangles</translation>
    </message>
    <message>
        <source>Losowe</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Kolor</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Czarny</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Zielony     </source>
        <translation>Green     </translation>
    </message>
    <message>
        <source>Czerwony</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Losowy</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Nagroda</source>
        <translation>Reward</translation>
    </message>
    <message>
        <source>okrzyk &apos;tryumfu&apos;</source>
        <translation>a &apos;triumph&apos; shout</translation>
    </message>
    <message>
        <source>oklaski</source>
        <translation>applause</translation>
    </message>
    <message>
        <source>bez nagrody</source>
        <translation>no reward</translation>
    </message>
    <message>
        <source> Liczba  0    ( Zero )</source>
        <translation> Number  0    ( Zero )</translation>
    </message>
    <message>
        <source>Pytania mogą zawierać liczbę 0</source>
        <translation>Questions may ask for 0</translation>
    </message>
    <message>
        <source>Liczbę 0 wypowiadać jak :</source>
        <translation>Say the number 0 as :</translation>
    </message>
    <message>
        <source>&quot;zero&quot;</source>
        <translation>&quot;zero&quot;</translation>
    </message>
    <message>
        <source>&quot;nic&quot;</source>
        <translation>&quot;nic&quot;</translation>
    </message>
    <message>
        <source>&quot;puste&quot;</source>
        <translation>&quot;puste&quot;</translation>
    </message>
    <message>
        <source>&quot;nie ma&quot;</source>
        <translation>&quot;nie ma&quot;</translation>
    </message>
    <message>
        <source>Dodatki</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Policz na głos</source>
        <translation>Count aloud</translation>
    </message>
    <message>
        <source>Przypominaj liczbę</source>
        <translation>Remind of the number</translation>
    </message>
    <message>
        <source>Zapamiętaj ustawienia</source>
        <translation>Remember settings</translation>
    </message>
    <message>
        <source>Zapisuj wyniki</source>
        <translation>Record results</translation>
    </message>
    <message>
        <source>Blokada dla dzieci</source>
        <translation>Child lock</translation>
    </message>
    <message>
        <source>Skanowanie:</source>
        <translation>Scanning:</translation>
    </message>
    <message>
        <source>brak</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Skanowanie: brak</source>
        <translation>Scanning: none</translation>
    </message>
    <message>
        <source>jeden przełącznik</source>
        <translation>one switch</translation>
    </message>
    <message>
        <source>Skanowanie: jeden przełącznik</source>
        <translation>Scanning: one switch</translation>
    </message>
    <message>
        <source>dwa przełączniki</source>
        <translation>two switches</translation>
    </message>
    <message>
        <source>Skanowanie: dwa przełączniki</source>
        <translation>Scanning: two switches</translation>
    </message>
    <message>
        <source>Czas kroku:</source>
        <translation>Step time:</translation>
    </message>
    <message>
        <source>Czas kroku skanowania w sekundach</source>
        <translation>Scanning step time in seconds</translation>
    </message>
    <message>
        <source>Język głosu:</source>
        <translation>Voice language:</translation>
    </message>
    <message>
        <source>Język głosu</source>
        <translation>Voice language</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Wartości domyśne</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Anuluj zmiany</source>
        <translation>Undo changes</translation>
    </message>
    <message>
        <source>  Drobinek - ustawienia programu</source>
        <translation>  Drobinek - program settings</translation>
    </message>
    <message>
        <source>Nie mogę znaleźć odpowiednigo pliku na tym komputerze!</source>
        <translation>I cannot find the right file on this computer!</translation>
    </message>
    <message>
        <source>Drobinek - Komunikat</source>
        <translation>Drobinek - Message</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Poziomy automatyczne</source>
        <translation>Automatic levels</translation>
    </message>
    <message>
        <source>najniższy:</source>
        <translation>lowest:</translation>
    </message>
    <message>
        <source>Najniższy poziom automatyczny</source>
        <translation>Lowest automatic level</translation>
    </message>
    <message>
        <source>najwyższy:</source>
        <translation>highest:</translation>
    </message>
    <message>
        <source>Najwyższy poziom automatyczny</source>
        <translation>Highest automatic level</translation>
    </message>
    <message>
        <source>Poziom automatyczny</source>
        <translation>Automatic level</translation>
    </message>
    <message>
        <source>zapamiętywane zawsze:</source>
        <translation>always kept:</translation>
    </message>
    <message>
        <source>Zapisuj wyniki (zapamiętywane zawsze)</source>
        <translation>Record results (always kept)</translation>
    </message>
    <message>
        <source>Blokada dla dzieci (zapamiętywana zawsze)</source>
        <translation>Child lock (always kept)</translation>
    </message>
    <message>
        <source>Kilkoro dzieci</source>
        <translation>Several children</translation>
    </message>
    <message>
        <source>Kilkoro dzieci (zapamiętywane zawsze)</source>
        <translation>Several children (always kept)</translation>
    </message>
    <message>
        <source>Ustawia poziom automatyczny</source>
        <translation>Set by the automatic level</translation>
    </message>
    <message>
        <source>Działa tylko z poziomem automatycznym</source>
        <translation>Works only with the automatic level</translation>
    </message>
</context>
<context>
    <name>TFWyniki</name>
    <message>
        <source>Wyniki</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Usunąć wszystkie zapisane wyniki? Tego nie można cofnąć.</source>
        <translation>Remove all recorded results? This cannot be undone.</translation>
    </message>
    <message>
        <source>Okres</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Dziś</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Ostatnie 7 dni</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>Wszystko</source>
        <translation>Everything</translation>
    </message>
    <message>
        <source>Dobrze za pierwszym razem (%)</source>
        <translation>Right at the first try (%)</translation>
    </message>
    <message>
        <source>&amp;Eksportuj…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>Wyczyść wszystkie wyniki</source>
        <translation>Clear all results</translation>
    </message>
    <message>
        <source>&amp;Zamknij</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Pytań w okresie: %1.</source>
        <translation>Questions in the period: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n uszkodzonych wierszy pominięto.</source>
        <translation>
            <numerusform>%n broken line was skipped.</numerusform>
            <numerusform>%n broken lines were skipped.</numerusform>
        </translation>
    </message>
    <message>
        <source>Plik jest bardzo duży: przeczytano tylko jego koniec.</source>
        <translation>The file is very large: only its end was read.</translation>
    </message>
    <message>
        <source>Nie udało się zapisać pliku: %1</source>
        <translation>The file could not be saved: %1</translation>
    </message>
    <message>
        <source>Zapisano: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Dni: pytania i dobrze za pierwszym razem (%)</source>
        <translation>Days: questions and right at the first try (%)</translation>
    </message>
    <message>
        <source>Kolejne dni</source>
        <translation>Day by day</translation>
    </message>
    <message>
        <source>Brak pytań w tym okresie</source>
        <translation>No questions in this period</translation>
    </message>
    <message>
        <source>pytania</source>
        <translation>questions</translation>
    </message>
    <message>
        <source>dobrze od razu (%)</source>
        <translation>right first time (%)</translation>
    </message>
    <message>
        <source>Arkusz, pola rozdzielone średnikiem (*.csv)</source>
        <translation>Spreadsheet, fields separated by semicolons (*.csv)</translation>
    </message>
    <message>
        <source>&amp;Dziecko:</source>
        <translation>C&amp;hild:</translation>
    </message>
    <message>
        <source>Dziecko</source>
        <translation>Child</translation>
    </message>
    <message>
        <source>Okres: </source>
        <translation>Period: </translation>
    </message>
    <message>
        <source>Pytania z odpowiedzią</source>
        <translation>Questions answered</translation>
    </message>
    <message>
        <source>Wyniki według liczby, o którą pytano</source>
        <translation>Results by the number asked</translation>
    </message>
    <message>
        <source>Pytania z
odpowiedzią</source>
        <translation>Questions
answered</translation>
    </message>
    <message>
        <source>Bez
odpowiedzi</source>
        <translation>Not
answered</translation>
    </message>
    <message>
        <source>Dobrze za
pierwszym razem</source>
        <translation>Right at the
first try</translation>
    </message>
    <message>
        <source>Mediana czasu
do dobrej
odpowiedzi</source>
        <translation>Median time
to the right
answer</translation>
    </message>
    <message>
        <source>Pomyłki: w wierszu liczba, o którą pytano, w kolumnie liczba wybrana zamiast niej</source>
        <translation>Mistakes: in a row the number asked, in a column the number picked instead</translation>
    </message>
    <message>
        <source>pytano o %1</source>
        <translation>asked %1</translation>
    </message>
    <message>
        <source>wybrano
%1</source>
        <translation>picked
%1</translation>
    </message>
    <message>
        <source>&amp;Wyniki według liczby, o którą pytano</source>
        <translation>&amp;Results by the number asked</translation>
    </message>
    <message>
        <source>&amp;Pomyłki: ile razy dziecko wybrało liczbę z kolumny, gdy pytano o liczbę z wiersza</source>
        <translation>&amp;Mistakes: how often the child picked the column’s number when asked for the row’s number</translation>
    </message>
    <message>
        <source>Eksportuj pokazane wyniki do arkusza (plik CSV)</source>
        <translation>Export the results shown to a spreadsheet (CSV file)</translation>
    </message>
    <message>
        <source>Wy&amp;czyść wyniki</source>
        <translation>C&amp;lear results</translation>
    </message>
    <message>
        <source>wszystkie</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Bez odpowiedzi: %1 (nie liczą się jako pomyłki).</source>
        <translation>Not answered: %1 (not counted as mistakes).</translation>
    </message>
    <message>
        <source>Eksport do arkusza: okres „%1”, wyniki według liczby i każde pytanie (plik CSV, UTF-8, pola rozdzielone średnikiem)</source>
        <translation>Export to a spreadsheet: the period “%1”, results by number and every question (CSV file, UTF-8, fields separated by semicolons)</translation>
    </message>
</context>
<context>
    <name>TUstawienia</name>
    <message>
        <source>Dalsze zwiększanie niemożliwe - zbyt mała &apos;Największa pokazywana liczba&apos;!<byte value="xd"/>
(wyłącz warunek &apos;Wszystkie cyfry mają być różne&apos;) </source>
        <translation>Cannot increase further - &apos;Largest number shown&apos; is too small!<byte value="xd"/>
(switch off &apos;All digits must differ&apos;) </translation>
    </message>
    <message>
        <source>Dalsze zmniejszanie niemożliwe - zbyt duża liczba klawiszy!<byte value="xd"/>
(wyłącz warunek &apos;Wszystkie cyfry mają być różne&apos;) </source>
        <translation>Cannot decrease further - too many keys!<byte value="xd"/>
(switch off &apos;All digits must differ&apos;) </translation>
    </message>
    <message>
        <source>Niemożliwa do spełnienia kombinacja warunków na liczbę klawiszy i największą pokazywaną liczbę</source>
        <translation>The conditions on the number of keys and on the largest number shown cannot be met together</translation>
    </message>
</context>
<context>
    <name>WarningsNote</name>
    <message numerus="yes">
        <source>Program zapisał %n uwag dla dorosłych w pliku &lt;a href=&quot;log&quot;&gt;%1&lt;/a&gt;.</source>
        <translation>
            <numerusform>The program wrote %n note for adults in the file &lt;a href=&quot;log&quot;&gt;%1&lt;/a&gt;.</numerusform>
            <numerusform>The program wrote %n notes for adults in the file &lt;a href=&quot;log&quot;&gt;%1&lt;/a&gt;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Program zapisał %n uwag w pliku %1</source>
        <translation>
            <numerusform>The program wrote %n note in the file %1</numerusform>
            <numerusform>The program wrote %n notes in the file %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Enter otwiera plik</source>
        <translation>Enter opens the file</translation>
    </message>
</context>
<context>
    <name>drobinek::Jezyk</name>
    <message>
        <source>pl</source>
        <comment>code</comment>
        <extracomment>The code of this translation&apos;s language: uk, en.</extracomment>
        <translation>en</translation>
    </message>
</context>
</TS>
