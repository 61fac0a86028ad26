<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="pl">
<context>
    <name>Accessibility</name>
    <message>
        <source>klawisz %1 z %2, wybrany</source>
        <translation>клавіша %1 з %2, вибрана</translation>
    </message>
    <message>
        <source>klawisz %1 z %2, wyszarzony</source>
        <translation>клавіша %1 з %2, неактивна</translation>
    </message>
    <message>
        <source>klawisz %1 z %2</source>
        <translation>клавіша %1 з %2</translation>
    </message>
    <message>
        <source>liczba %1</source>
        <translation>число %1</translation>
    </message>
    <message>
        <source>liczba %1, dobrze</source>
        <translation>число %1, правильно</translation>
    </message>
    <message>
        <source>%1: %2, zwiększ</source>
        <translation>%1: %2, збільшити</translation>
    </message>
    <message>
        <source>%1: %2, zmniejsz</source>
        <translation>%1: %2, зменшити</translation>
    </message>
</context>
<context>
    <name>AdultQuestion</name>
    <message>
        <source>Drobinek - pytanie dla dorosłego</source>
        <translation>Drobinek - питання для дорослого</translation>
    </message>
    <message>
        <source>Pytanie dla dorosłego</source>
        <translation>Питання для дорослого</translation>
    </message>
    <message>
        <source>Tę część programu otwiera dorosły.</source>
        <translation>Цю частину програми відкриває дорослий.</translation>
    </message>
    <message>
        <source>Ile to jest %1 + %2?</source>
        <translation>Скільки буде %1 + %2?</translation>
    </message>
    <message>
        <source>Odpowiedź</source>
        <translation>Відповідь</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>To nie jest dobra odpowiedź. Spróbuj jeszcze raz.</source>
        <translation>Це неправильна відповідь. Спробуйте ще раз.</translation>
    </message>
</context>
<context>
    <name>Appearance</name>
    <message>
        <source>Błąd</source>
        <translation>Помилка</translation>
    </message>
</context>
<context>
    <name>Children</name>
    <message>
        <source>kot</source>
        <translation>кіт</translation>
    </message>
    <message>
        <source>pies</source>
        <translation>пес</translation>
    </message>
    <message>
        <source>ryba</source>
        <translation>риба</translation>
    </message>
    <message>
        <source>ptak</source>
        <translation>пташка</translation>
    </message>
    <message>
        <source>biedronka</source>
        <translation>сонечко</translation>
    </message>
    <message>
        <source>motyl</source>
        <translation>метелик</translation>
    </message>
    <message>
        <source>jabłko</source>
        <translation>яблуко</translation>
    </message>
    <message>
        <source>gruszka</source>
        <translation>груша</translation>
    </message>
    <message>
        <source>banan</source>
        <translation>банан</translation>
    </message>
    <message>
        <source>truskawka</source>
        <translation>полуниця</translation>
    </message>
    <message>
        <source>wiśnie</source>
        <translation>вишні</translation>
    </message>
    <message>
        <source>samochód</source>
        <translation>автомобіль</translation>
    </message>
    <message>
        <source>łódka</source>
        <translation>човен</translation>
    </message>
    <message>
        <source>samolot</source>
        <translation>літак</translation>
    </message>
    <message>
        <source>rakieta</source>
        <translation>ракета</translation>
    </message>
    <message>
        <source>słońce</source>
        <translation>сонце</translation>
    </message>
    <message>
        <source>Wpisz imię dziecka.</source>
        <translation>Введіть ім’я дитини.</translation>
    </message>
    <message>
        <source>Imię może mieć najwyżej 30 znaków.</source>
        <translation>Ім’я може мати щонайбільше 30 символів.</translation>
    </message>
    <message>
        <source>Imię może zawierać tylko litery, cyfry, spacje, kropkę, łącznik i apostrof.</source>
        <translation>Ім’я може містити лише літери, цифри, пробіли, крапку, дефіс і апостроф.</translation>
    </message>
    <message>
        <source>Jest już dziecko o tym imieniu.</source>
        <translation>Дитина з таким ім’ям уже є.</translation>
    </message>
    <message>
        <source>brak katalogu na ustawienia</source>
        <translation>немає теки для налаштувань</translation>
    </message>
    <message>
        <source>można dodać najwyżej 30 dzieci</source>
        <translation>можна додати щонайбільше 30 дітей</translation>
    </message>
    <message>
        <source>nie udało się nadać nowego numeru</source>
        <translation>не вдалося дати новий номер</translation>
    </message>
    <message>
        <source>nie ma takiego dziecka</source>
        <translation>такої дитини немає</translation>
    </message>
    <message>
        <source>nie usunięto wyników</source>
        <translation>результати не видалено</translation>
    </message>
    <message>
        <source>nie udało się zapisać listy dzieci</source>
        <translation>не вдалося зберегти список дітей</translation>
    </message>
</context>
<context>
    <name>KtoGra</name>
    <message>
        <source>Gość</source>
        <translation>Гість</translation>
    </message>
    <message>
        <source>Kto gra?</source>
        <translation>Хто грає?</translation>
    </message>
</context>
<context>
    <name>LevelChart</name>
    <message>
        <source>Poziom automatyczny w kolejnych dniach</source>
        <translation>Автоматичний рівень день за днем</translation>
    </message>
    <message>
        <source>Najwyższy szczebel dnia (od 1 do %1): %2 dnia %3.</source>
        <translation>Найвищий рівень дня (від 1 до %1): %2 (%3).</translation>
    </message>
    <message>
        <source>Najwyższy szczebel dnia (od 1 do %1): %2 dnia %3, %4 dnia %5; najwyżej %6.</source>
        <translation>Найвищий рівень дня (від 1 до %1): %2 (%3), %4 (%5); найвищий %6.</translation>
    </message>
    <message>
        <source>Poziom automatyczny: najwyższy szczebel dnia</source>
        <translation>Автоматичний рівень: найвищий рівень дня</translation>
    </message>
</context>
<context>
    <name>LiniaKomend</name>
    <message>
        <source>Spróbuj „drobinekplus --help”, aby zobaczyć dostępne opcje.</source>
        <translation>Спробуйте «drobinekplus --help», щоб побачити доступні параметри.</translation>
    </message>
    <message>
        <source>opcja „--lang” wymaga kodu języka: pl, uk lub en</source>
        <translation>параметр «--lang» потребує коду мови: pl, uk або en</translation>
    </message>
    <message>
        <source>nieznany język „%1” (dozwolone: pl, uk, en)</source>
        <translation>невідома мова «%1» (дозволено: pl, uk, en)</translation>
    </message>
    <message>
        <source>nieznana opcja „%1”</source>
        <translation>невідомий параметр «%1»</translation>
    </message>
    <message>
        <source>nieoczekiwany argument „%1”</source>
        <translation>неочікуваний аргумент «%1»</translation>
    </message>
</context>
<context>
    <name>Pomoc</name>
    <message>
        <source>pokazuje tę pomoc i kończy</source>
        <translation>показує цю довідку і завершує роботу</translation>
    </message>
    <message>
        <source>pokazuje wersję programu i kończy</source>
        <translation>показує версію програми і завершує роботу</translation>
    </message>
    <message>
        <source>język okien: pl, uk lub en (zamiast języka systemu)</source>
        <translation>мова вікон: pl, uk або en (замість мови системи)</translation>
    </message>
    <message>
        <source>kończy opcje</source>
        <translation>завершує параметри</translation>
    </message>
    <message>
        <source>(lub w katalogach z $XDG_CONFIG_DIRS)</source>
        <translation>(або в каталогах із $XDG_CONFIG_DIRS)</translation>
    </message>
    <message>
        <source>Pierwszy wiersz ustawień to [Ustawienia]; każdy klucz można pominąć,
wielkość liter nie ma znaczenia, wiersz zaczęty od ; lub # to komentarz.
Plik może być zapisany w UTF-8 albo w UTF-16 ze znacznikiem kolejności bajtów
(jak „Unicode” Notatnika); program zapisuje go zawsze w UTF-8.</source>
        <translation>Перший рядок налаштувань — [Ustawienia]; будь-який ключ можна пропустити,
регістр літер не має значення, рядок, що починається з ; або #, — коментар.
Файл може бути збережений у UTF-8 або в UTF-16 з позначкою порядку байтів
(як «Юнікод» Блокнота); програма завжди зберігає його в UTF-8.</translation>
    </message>
    <message>
        <source>Użycie: drobinekplus [OPCJA]
DrobinekPlus: ćwiczenie pojęcia liczby (od 0 do 6) dla małych dzieci.
</source>
        <translation>Використання: drobinekplus [ПАРАМЕТР]
DrobinekPlus: вправа для малих дітей на поняття числа (від 0 до 6).
</translation>
    </message>
    <message>
        <source>Opcje biblioteki Qt (np. -platform, -style) program przekazuje do niej.
</source>
        <translation>Параметри бібліотеки Qt (наприклад, -platform, -style) програма передає їй.
</translation>
    </message>
    <message>
        <source>Plik ustawień: gdy w oknie ustawień zaznaczono „Zapamiętaj ustawienia”,
program zapisuje ustawienia w pliku
</source>
        <translation>Файл налаштувань: якщо у вікні налаштувань позначено «Zapamiętaj ustawienia»,
програма зберігає налаштування у файлі
</translation>
    </message>
    <message>
        <source>  (domyślnie %1)
</source>
        <translation>  (типово %1)
</translation>
    </message>
    <message>
        <source>i wczytuje je przy następnym uruchomieniu. Plik
</source>
        <translation>і завантажує їх під час наступного запуску. Файл
</translation>
    </message>
    <message>
        <source>podaje wartości początkowe dla wszystkich;
plik użytkownika ma pierwszeństwo i zawiera tylko to, co użytkownik zmienił.
</source>
        <translation>задає початкові значення для всіх;
файл користувача має перевагу і містить лише те, що користувач змінив.
</translation>
    </message>
    <message>
        <source>Klucze:
</source>
        <translation>Ключі:
</translation>
    </message>
    <message>
        <source>Wyniki (gdy zaznaczono „Zapisuj wyniki”): %1
</source>
        <translation>Результати (якщо позначено «Zapisuj wyniki»): %1
</translation>
    </message>
    <message>
        <source>Uwagi programu (np. pominięte wiersze pliku ustawień): %1
</source>
        <translation>Зауваження програми (наприклад, пропущені рядки файлу налаштувань): %1
</translation>
    </message>
    <message>
        <source>Kilkoro dzieci (gdy zaznaczono „Kilkoro dzieci”, Dzieci=true; tylko we wspólnym
pliku ustawień): lista dzieci, ustawienia i wyniki każdego dziecka (&lt;id&gt; nadaje program):
</source>
        <translation>Кілька дітей (якщо позначено «Kilkoro dzieci», Dzieci=true; лише у спільному
файлі налаштувань): список дітей, налаштування й результати кожної дитини (&lt;id&gt; дає програма):
</translation>
    </message>
</context>
<context>
    <name>ResultsError</name>
    <message>
        <source>nie ustalono katalogu na wyniki (brak zmiennej HOME)</source>
        <translation>не визначено теки для результатів (немає змінної HOME)</translation>
    </message>
    <message>
        <source>wiersz z końcem wiersza</source>
        <translation>рядок містить кінець рядка</translation>
    </message>
    <message>
        <source>nie można utworzyć katalogu %1</source>
        <translation>не вдається створити теку %1</translation>
    </message>
    <message>
        <source>nie można zablokować pliku: %1</source>
        <translation>не вдається заблокувати файл: %1</translation>
    </message>
    <message>
        <source>to nie jest zwykły plik</source>
        <translation>це не звичайний файл</translation>
    </message>
</context>
<context>
    <name>SettingKey</name>
    <message>
        <source>poziom trudności: liczba klawiszy</source>
        <translation>рівень складності: кількість клавіш</translation>
    </message>
    <message>
        <source>największa liczba pokazywana na klawiszu</source>
        <translation>найбільше число, яке показує клавіша</translation>
    </message>
    <message>
        <source>wszystkie klawisze pokazują różne liczby</source>
        <translation>усі клавіші показують різні числа</translation>
    </message>
    <message>
        <source>podpowiedź: cyfra na każdym klawiszu</source>
        <translation>підказка: цифра на кожній клавіші</translation>
    </message>
    <message>
        <source>po dobrej odpowiedzi cyfra klawisza staje się wielka i czerwona</source>
        <translation>після правильної відповіді цифра клавіші стає великою і червоною</translation>
    </message>
    <message>
        <source>sposób ułożenia kształtów na klawiszu</source>
        <translation>як розміщено фігури на клавіші</translation>
    </message>
    <message>
        <source>kształty na klawiszach</source>
        <translation>фігури на клавішах</translation>
    </message>
    <message>
        <source>kolor kształtów</source>
        <translation>колір фігур</translation>
    </message>
    <message>
        <source>nagroda za dobrą odpowiedź</source>
        <translation>нагорода за правильну відповідь</translation>
    </message>
    <message>
        <source>liczba jest wypowiadana głosem</source>
        <translation>число вимовляється вголос</translation>
    </message>
    <message>
        <source>pytania mogą zawierać liczbę 0</source>
        <translation>питання можуть містити число 0</translation>
    </message>
    <message>
        <source>słowo wypowiadane dla liczby 0</source>
        <translation>слово для числа 0: zero (нуль), nic (нічого), puste (порожньо), niema (немає)</translation>
    </message>
    <message>
        <source>po dobrej odpowiedzi głos liczy kształty klawisza</source>
        <translation>після правильної відповіді голос лічить фігури клавіші</translation>
    </message>
    <message>
        <source>liczba bez odpowiedzi jest wypowiadana ponownie</source>
        <translation>число без відповіді вимовляється знову</translation>
    </message>
    <message>
        <source>ustawienia są zapamiętywane w pliku użytkownika</source>
        <translation>налаштування зберігаються у файлі користувача</translation>
    </message>
    <message>
        <source>menu i odnośnik pomocy najpierw proszą o odpowiedź dorosłego</source>
        <translation>меню і посилання на довідку спершу просять відповіді дорослого</translation>
    </message>
    <message>
        <source>skanowanie przełącznikami: brak, jeden (krok sam), dwa (krok i wybór)</source>
        <translation>сканування перемикачами: brak (немає), jeden (один: крок сам), dwa (два: крок і вибір)</translation>
    </message>
    <message>
        <source>czas jednego kroku skanowania w sekundach</source>
        <translation>час одного кроку сканування в секундах</translation>
    </message>
    <message>
        <source>wynik każdego pytania jest zapisywany w pliku wyniki.csv</source>
        <translation>результат кожного питання записується у файл wyniki.csv</translation>
    </message>
    <message>
        <source>język, w którym głos mówi liczby: polski, ukraiński, angielski</source>
        <translation>мова, якою голос називає числа: польська, українська, англійська</translation>
    </message>
    <message>
        <source>język okien (od następnego uruchomienia): auto (języka systemu), polski, ukraiński, angielski</source>
        <translation>мова вікон (з наступного запуску): auto (мова системи), польська, українська, англійська</translation>
    </message>
    <message>
        <source>poziom sam rośnie i maleje z odpowiedziami dziecka</source>
        <translation>рівень сам підвищується і знижується за відповідями дитини</translation>
    </message>
    <message>
        <source>obecny poziom automatyczny (1 najłatwiejszy)</source>
        <translation>поточний автоматичний рівень (1 — найлегший)</translation>
    </message>
    <message>
        <source>najniższy poziom automatyczny</source>
        <translation>найнижчий автоматичний рівень</translation>
    </message>
    <message>
        <source>najwyższy poziom automatyczny</source>
        <translation>найвищий автоматичний рівень</translation>
    </message>
    <message>
        <source>kilkoro dzieci: „Kto gra?” na początku, ustawienia i wyniki każdego dziecka osobno (tylko we wspólnym pliku)</source>
        <translation>кілька дітей: «Kto gra?» на початку, налаштування й результати кожної дитини окремо (лише у спільному файлі)</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Nie udało się zapisać ustawień: %1</source>
        <translation>Не вдалося зберегти налаштування: %1</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>brak miejsca na dysku</source>
        <translation>немає місця на диску</translation>
    </message>
    <message>
        <source>przekroczony przydział miejsca na dysku</source>
        <translation>перевищено квоту на диску</translation>
    </message>
    <message>
        <source>brak uprawnień do zapisu</source>
        <translation>немає дозволу на запис</translation>
    </message>
    <message>
        <source>system plików tylko do odczytu</source>
        <translation>файлова система лише для читання</translation>
    </message>
    <message>
        <source>w miejscu pliku jest katalog</source>
        <translation>на місці файлу є тека</translation>
    </message>
    <message>
        <source>w miejscu katalogu jest plik</source>
        <translation>на місці теки є файл</translation>
    </message>
    <message>
        <source>brak katalogu</source>
        <translation>теки немає</translation>
    </message>
    <message>
        <source>zbyt długa ścieżka</source>
        <translation>задовгий шлях</translation>
    </message>
    <message>
        <source>zapętlone dowiązania w ścieżce</source>
        <translation>посилання у шляху утворюють цикл</translation>
    </message>
    <message>
        <source>błąd wejścia-wyjścia dysku</source>
        <translation>помилка введення-виведення диска</translation>
    </message>
    <message>
        <source>za dużo otwartych plików</source>
        <translation>забагато відкритих файлів</translation>
    </message>
    <message>
        <source>brak pamięci</source>
        <translation>недостатньо пам’яті</translation>
    </message>
    <message>
        <source>błąd systemu nr %1</source>
        <translation>системна помилка № %1</translation>
    </message>
</context>
<context>
    <name>TFDzieci</name>
    <message>
        <source>Dzieci</source>
        <translation>Діти</translation>
    </message>
    <message>
        <source>&amp;Dzieci:</source>
        <translation>&amp;Діти:</translation>
    </message>
    <message>
        <source>&amp;Imię:</source>
        <translation>&amp;Ім’я:</translation>
    </message>
    <message>
        <source>Imię</source>
        <translation>Ім’я</translation>
    </message>
    <message>
        <source>Obrazek:</source>
        <translation>Малюнок:</translation>
    </message>
    <message>
        <source>Uwaga</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>Dod&amp;aj</source>
        <translation>Д&amp;одати</translation>
    </message>
    <message>
        <source>Z&amp;mień</source>
        <translation>З&amp;мінити</translation>
    </message>
    <message>
        <source>&amp;Usuń…</source>
        <translation>В&amp;идалити…</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Imiona i wyniki zostają na tym komputerze i nie są nigdzie wysyłane. Usunięcie dziecka usuwa też jego ustawienia i wyniki.</source>
        <translation>Імена й результати залишаються на цьому комп’ютері й нікуди не надсилаються. Видалення дитини видаляє також її налаштування й результати.</translation>
    </message>
    <message>
        <source>Nie udało się zapisać zmiany: %1</source>
        <translation>Не вдалося зберегти зміну: %1</translation>
    </message>
    <message>
        <source>Usunąć dziecko „%1”?

Z tego komputera zostaną usunięte także jego ustawienia i wszystkie jego wyniki. Tego nie można cofnąć.</source>
        <translation>Видалити дитину «%1»?

З цього комп’ютера буде видалено також її налаштування і всі її результати. Цього не можна скасувати.</translation>
    </message>
</context>
<context>
    <name>TFOperacje</name>
    <message>
        <source>Ustawienia</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Wyniki</source>
        <translation>Результати</translation>
    </message>
    <message>
        <source>o programie</source>
        <translation>про програму</translation>
    </message>
    <message>
        <source>odegraj raz jeszcze</source>
        <translation>відтворити ще раз</translation>
    </message>
    <message>
        <source>Dalej</source>
        <translation>Далі</translation>
    </message>
    <message>
        <source>Powtórz liczbę</source>
        <translation>Повторити число</translation>
    </message>
    <message>
        <source>Dzieci</source>
        <translation>Діти</translation>
    </message>
    <message>
        <source>Zmień dziecko</source>
        <translation>Змінити дитину</translation>
    </message>
    <message numerus="yes">
        <source>Nie udało się zapisać %n wyników</source>
        <translation>
            <numerusform>Не вдалося записати %n результат</numerusform>
            <numerusform>Не вдалося записати %n результати</numerusform>
            <numerusform>Не вдалося записати %n результатів</numerusform>
        </translation>
    </message>
    <message>
        <source> w pliku %1</source>
        <translation> у файл %1</translation>
    </message>
    <message>
        <source>. Sprawdź, czy w tym katalogu można zapisywać pliki i czy na dysku jest miejsce.</source>
        <translation>. Перевірте, чи можна записувати файли в цю теку і чи є місце на диску.</translation>
    </message>
</context>
<context>
    <name>TFOprogramie</name>
    <message>
        <source>Pomoc w kształtowaniu pojęcia liczby.</source>
        <translation>Допомога у формуванні поняття числа.</translation>
    </message>
    <message>
        <source>Program jest przeznaczony dla dzieci, które poznają liczby od 0 do 6.</source>
        <translation>Програма призначена для дітей, які знайомляться з числами від 0 до 6.</translation>
    </message>
    <message>
        <source>Dziecko słucha liczby i wybiera klawisz z tyloma kształtami, ile wynosi liczba.</source>
        <translation>Дитина слухає число і вибирає клавішу з такою кількістю фігур.</translation>
    </message>
    <message>
        <source>Najlepiej ćwiczyć razem z rodzicem lub nauczycielem, którzy w oknie</source>
        <translation>Найкраще вправлятися разом із батьками або вчителем, які у вікні</translation>
    </message>
    <message>
        <source>ustawień dobiorą liczbę klawiszy, kształty i nagrody do dziecka.</source>
        <translation>налаштувань доберуть кількість клавіш, фігури й нагороди для дитини.</translation>
    </message>
    <message>
        <source>Głos czytający liczby został zsyntetyzowany programem espeak-ng.</source>
        <translation>Голос, що читає числа, синтезовано програмою espeak-ng.</translation>
    </message>
    <message>
        <source>Licencja: GNU General Public License w wersji 3 lub późniejszej (GPL-3.0-or-later).</source>
        <translation>Ліцензія: GNU General Public License версії 3 або новішої (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>  O programie...</source>
        <translation>  Про програму...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>pomoc</source>
        <translation>довідка</translation>
    </message>
    <message>
        <source>pomoc.html</source>
        <extracomment>The help page&apos;s file in this language, beside the Polish pomoc.html.</extracomment>
        <translation>pomoc.uk.html</translation>
    </message>
    <message>
        <source>Nie można otworzyć strony
%1</source>
        <translation>Не вдається відкрити сторінку
%1</translation>
    </message>
    <message>
        <source>Nie znaleziono programu xdg-open, który otwiera strony w domyślnej przeglądarce.</source>
        <translation>Не знайдено програми xdg-open, яка відкриває сторінки в типовому браузері.</translation>
    </message>
    <message>
        <source>Nie udało się uruchomić polecenia:
%1</source>
        <translation>Не вдалося запустити команду:
%1</translation>
    </message>
</context>
<context>
    <name>TFParametry</name>
    <message>
        <source>Poziom trudności [1..6]</source>
        <translation>Рівень складності [1..6]</translation>
    </message>
    <message>
        <source>(liczba klawiszy)</source>
        <translation>(кількість клавіш)</translation>
    </message>
    <message>
        <source>Największa pokazywana liczba [1..6]</source>
        <translation>Найбільше показане число [1..6]</translation>
    </message>
    <message>
        <source>Liczba klawiszy</source>
        <translation>Кількість клавіш</translation>
    </message>
    <message>
        <source>Największa pokazywana liczba</source>
        <translation>Найбільше показане число</translation>
    </message>
    <message>
        <source>Wszystkie cyfry mają być różne</source>
        <translation>Усі цифри мають бути різними</translation>
    </message>
    <message>
        <source>Z Głosem</source>
        <translation>З голосом</translation>
    </message>
    <message>
        <source>Pokaż podpowiedzi na klawiszach</source>
        <translation>Показувати підказки на клавішах</translation>
    </message>
    <message>
        <source>Wielka Czerwona Cyfra</source>
        <translation>Велика Червона Цифра</translation>
    </message>
    <message>
        <source>Sposób ułożenia kształtów</source>
        <translation>Розміщення фігур</translation>
    </message>
    <message>
        <source>Linia</source>
        <translation>Лінія</translation>
    </message>
    <message>
        <source>Domino</source>
        <translation>Доміно</translation>
    </message>
    <message>
        <source>Losowo</source>
        <translation>Випадково</translation>
    </message>
    <message>
        <source>Kształty</source>
        <translation>Фігури</translation>
    </message>
    <message>
        <source>Kółka</source>
        <translation>Кола</translation>
    </message>
    <message>
        <source>Kwadraty</source>
        <translation>Квадрати</translation>
    </message>
    <message>
        <source>Romby</source>
        <translation>Ромби</translation>
    </message>
    <message>
        <source>Trójkąty</source>
        <translation>Трикутники</translation>
    </message>
    <message>
        <source>Losowe</source>
        <translation>Випадкові</translation>
    </message>
    <message>
        <source>Kolor</source>
        <translation>Колір</translation>
    </message>
    <message>
        <source>Czarny</source>
        <translation>Чорний</translation>
    </message>
    <message>
        <source>Zielony     </source>
        <translation>Зелений    </translation>
    </message>
    <message>
        <source>Czerwony</source>
        <translation>Червоний</translation>
    </message>
    <message>
        <source>Losowy</source>
        <translation>Випадковий</translation>
    </message>
    <message>
        <source>Nagroda</source>
        <translation>Нагорода</translation>
    </message>
    <message>
        <source>okrzyk &apos;tryumfu&apos;</source>
        <translation>вигук &apos;тріумфу&apos;</translation>
    </message>
    <message>
        <source>oklaski</source>
        <translation>оплески</translation>
    </message>
    <message>
        <source>bez nagrody</source>
        <translation>без нагороди</translation>
    </message>
    <message>
        <source> Liczba  0    ( Zero )</source>
        <translation> Число  0    ( Нуль )</translation>
    </message>
    <message>
        <source>Pytania mogą zawierać liczbę 0</source>
        <translation>Питання можуть містити 0</translation>
    </message>
    <message>
        <source>Liczbę 0 wypowiadać jak :</source>
        <translation>Число 0 вимовляти як :</translation>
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
        <translation>Додатково</translation>
    </message>
    <message>
        <source>Policz na głos</source>
        <translation>Лічити вголос</translation>
    </message>
    <message>
        <source>Przypominaj liczbę</source>
        <translation>Нагадувати число</translation>
    </message>
    <message>
        <source>Zapamiętaj ustawienia</source>
        <translation>Пам’ятати вибір</translation>
    </message>
    <message>
        <source>Zapisuj wyniki</source>
        <translation>Запис результатів</translation>
    </message>
    <message>
        <source>Blokada dla dzieci</source>
        <translation>Блокування від дітей</translation>
    </message>
    <message>
        <source>Skanowanie:</source>
        <translation>Сканування:</translation>
    </message>
    <message>
        <source>brak</source>
        <translation>немає</translation>
    </message>
    <message>
        <source>Skanowanie: brak</source>
        <translation>Сканування: немає</translation>
    </message>
    <message>
        <source>jeden przełącznik</source>
        <translation>один перемикач</translation>
    </message>
    <message>
        <source>Skanowanie: jeden przełącznik</source>
        <translation>Сканування: один перемикач</translation>
    </message>
    <message>
        <source>dwa przełączniki</source>
        <translation>два перемикачі</translation>
    </message>
    <message>
        <source>Skanowanie: dwa przełączniki</source>
        <translation>Сканування: два перемикачі</translation>
    </message>
    <message>
        <source>Czas kroku:</source>
        <translation>Час кроку:</translation>
    </message>
    <message>
        <source>Czas kroku skanowania w sekundach</source>
        <translation>Час кроку сканування в секундах</translation>
    </message>
    <message>
        <source>Język głosu:</source>
        <translation>Мова голосу:</translation>
    </message>
    <message>
        <source>Język głosu</source>
        <translation>Мова голосу</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
    <message>
        <source>Wartości domyśne</source>
        <translation>Типові значення</translation>
    </message>
    <message>
        <source>Anuluj zmiany</source>
        <translation>Скасувати зміни</translation>
    </message>
    <message>
        <source>  Drobinek - ustawienia programu</source>
        <translation>  Drobinek - налаштування програми</translation>
    </message>
    <message>
        <source>Nie mogę znaleźć odpowiednigo pliku na tym komputerze!</source>
        <translation>Не можу знайти потрібного файлу на цьому комп’ютері!</translation>
    </message>
    <message>
        <source>Drobinek - Komunikat</source>
        <translation>Drobinek - Повідомлення</translation>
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
        <translation>Автоматичні рівні</translation>
    </message>
    <message>
        <source>najniższy:</source>
        <translation>найнижчий:</translation>
    </message>
    <message>
        <source>Najniższy poziom automatyczny</source>
        <translation>Найнижчий автоматичний рівень</translation>
    </message>
    <message>
        <source>najwyższy:</source>
        <translation>найвищий:</translation>
    </message>
    <message>
        <source>Najwyższy poziom automatyczny</source>
        <translation>Найвищий автоматичний рівень</translation>
    </message>
    <message>
        <source>Poziom automatyczny</source>
        <translation>Автоматичний рівень</translation>
    </message>
    <message>
        <source>zapamiętywane zawsze:</source>
        <translation>зберігаються завжди:</translation>
    </message>
    <message>
        <source>Zapisuj wyniki (zapamiętywane zawsze)</source>
        <translation>Запис результатів (зберігається завжди)</translation>
    </message>
    <message>
        <source>Blokada dla dzieci (zapamiętywana zawsze)</source>
        <translation>Блокування від дітей (зберігається завжди)</translation>
    </message>
    <message>
        <source>Kilkoro dzieci</source>
        <translation>Кілька дітей</translation>
    </message>
    <message>
        <source>Kilkoro dzieci (zapamiętywane zawsze)</source>
        <translation>Кілька дітей (зберігається завжди)</translation>
    </message>
    <message>
        <source>Ustawia poziom automatyczny</source>
        <translation>Встановлюється автоматичним рівнем</translation>
    </message>
    <message>
        <source>Działa tylko z poziomem automatycznym</source>
        <translation>Діє лише з автоматичним рівнем</translation>
    </message>
</context>
<context>
    <name>TFWyniki</name>
    <message>
        <source>Wyniki</source>
        <translation>Результати</translation>
    </message>
    <message>
        <source>Usunąć wszystkie zapisane wyniki? Tego nie można cofnąć.</source>
        <translation>Видалити всі записані результати? Цього не можна скасувати.</translation>
    </message>
    <message>
        <source>Okres</source>
        <translation>Період</translation>
    </message>
    <message>
        <source>Dziś</source>
        <translation>Сьогодні</translation>
    </message>
    <message>
        <source>Ostatnie 7 dni</source>
        <translation>Останні 7 днів</translation>
    </message>
    <message>
        <source>Wszystko</source>
        <translation>Усе</translation>
    </message>
    <message>
        <source>Dobrze za pierwszym razem (%)</source>
        <translation>Правильно з першої спроби (%)</translation>
    </message>
    <message>
        <source>&amp;Eksportuj…</source>
        <translation>&amp;Експортувати…</translation>
    </message>
    <message>
        <source>Wyczyść wszystkie wyniki</source>
        <translation>Очистити всі результати</translation>
    </message>
    <message>
        <source>&amp;Zamknij</source>
        <translation>&amp;Закрити</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Pytań w okresie: %1.</source>
        <translation>Питань за період: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n uszkodzonych wierszy pominięto.</source>
        <translation>
            <numerusform>Пропущено %n пошкоджений рядок.</numerusform>
            <numerusform>Пропущено %n пошкоджені рядки.</numerusform>
            <numerusform>Пропущено %n пошкоджених рядків.</numerusform>
        </translation>
    </message>
    <message>
        <source>Plik jest bardzo duży: przeczytano tylko jego koniec.</source>
        <translation>Файл дуже великий: прочитано лише його кінець.</translation>
    </message>
    <message>
        <source>Nie udało się zapisać pliku: %1</source>
        <translation>Не вдалося зберегти файл: %1</translation>
    </message>
    <message>
        <source>Zapisano: %1</source>
        <translation>Збережено: %1</translation>
    </message>
    <message>
        <source>Dni: pytania i dobrze za pierwszym razem (%)</source>
        <translation>Дні: питання і правильно з першої спроби (%)</translation>
    </message>
    <message>
        <source>Kolejne dni</source>
        <translation>День за днем</translation>
    </message>
    <message>
        <source>Brak pytań w tym okresie</source>
        <translation>За цей період питань немає</translation>
    </message>
    <message>
        <source>pytania</source>
        <translation>питання</translation>
    </message>
    <message>
        <source>dobrze od razu (%)</source>
        <translation>правильно одразу (%)</translation>
    </message>
    <message>
        <source>Arkusz, pola rozdzielone średnikiem (*.csv)</source>
        <translation>Таблиця, поля розділено крапкою з комою (*.csv)</translation>
    </message>
    <message>
        <source>&amp;Dziecko:</source>
        <translation>&amp;Дитина:</translation>
    </message>
    <message>
        <source>Dziecko</source>
        <translation>Дитина</translation>
    </message>
    <message>
        <source>Okres: </source>
        <translation>Період: </translation>
    </message>
    <message>
        <source>Pytania z odpowiedzią</source>
        <translation>Питання з відповіддю</translation>
    </message>
    <message>
        <source>Wyniki według liczby, o którą pytano</source>
        <translation>Результати за числом, про яке питали</translation>
    </message>
    <message>
        <source>Pytania z
odpowiedzią</source>
        <translation>Питання з
відповіддю</translation>
    </message>
    <message>
        <source>Bez
odpowiedzi</source>
        <translation>Без
відповіді</translation>
    </message>
    <message>
        <source>Dobrze za
pierwszym razem</source>
        <translation>Правильно з
першої спроби</translation>
    </message>
    <message>
        <source>Mediana czasu
do dobrej
odpowiedzi</source>
        <translation>Медіана часу
до правильної
відповіді</translation>
    </message>
    <message>
        <source>Pomyłki: w wierszu liczba, o którą pytano, w kolumnie liczba wybrana zamiast niej</source>
        <translation>Помилки: у рядку число, про яке питали, у стовпці число, вибране замість нього</translation>
    </message>
    <message>
        <source>pytano o %1</source>
        <translation>питали %1</translation>
    </message>
    <message>
        <source>wybrano
%1</source>
        <translation>вибрано
%1</translation>
    </message>
    <message>
        <source>&amp;Wyniki według liczby, o którą pytano</source>
        <translation>&amp;Результати за числом, про яке питали</translation>
    </message>
    <message>
        <source>&amp;Pomyłki: ile razy dziecko wybrało liczbę z kolumny, gdy pytano o liczbę z wiersza</source>
        <translation>&amp;Помилки: скільки разів дитина вибрала число зі стовпця, коли питали про число з рядка</translation>
    </message>
    <message>
        <source>Eksportuj pokazane wyniki do arkusza (plik CSV)</source>
        <translation>Експортувати показані результати в таблицю (файл CSV)</translation>
    </message>
    <message>
        <source>Wy&amp;czyść wyniki</source>
        <translation>О&amp;чистити результати</translation>
    </message>
    <message>
        <source>wszystkie</source>
        <translation>усі</translation>
    </message>
    <message>
        <source>Bez odpowiedzi: %1 (nie liczą się jako pomyłki).</source>
        <translation>Без відповіді: %1 (не рахуються як помилки).</translation>
    </message>
    <message>
        <source>Eksport do arkusza: okres „%1”, wyniki według liczby i każde pytanie (plik CSV, UTF-8, pola rozdzielone średnikiem)</source>
        <translation>Експорт у таблицю: період «%1», результати за числом і кожне питання (файл CSV, UTF-8, поля розділено крапкою з комою)</translation>
    </message>
</context>
<context>
    <name>TUstawienia</name>
    <message>
        <source>Dalsze zwiększanie niemożliwe - zbyt mała &apos;Największa pokazywana liczba&apos;!<byte value="xd"/>
(wyłącz warunek &apos;Wszystkie cyfry mają być różne&apos;) </source>
        <translation>Подальше збільшення неможливе - замале &apos;Найбільше показане число&apos;!<byte value="xd"/>
(вимкніть умову &apos;Усі цифри мають бути різними&apos;) </translation>
    </message>
    <message>
        <source>Dalsze zmniejszanie niemożliwe - zbyt duża liczba klawiszy!<byte value="xd"/>
(wyłącz warunek &apos;Wszystkie cyfry mają być różne&apos;) </source>
        <translation>Подальше зменшення неможливе - забагато клавіш!<byte value="xd"/>
(вимкніть умову &apos;Усі цифри мають бути різними&apos;) </translation>
    </message>
    <message>
        <source>Niemożliwa do spełnienia kombinacja warunków na liczbę klawiszy i największą pokazywaną liczbę</source>
        <translation>Умови щодо кількості клавіш і найбільшого показаного числа неможливо виконати разом</translation>
    </message>
</context>
<context>
    <name>WarningsNote</name>
    <message numerus="yes">
        <source>Program zapisał %n uwag dla dorosłych w pliku &lt;a href=&quot;log&quot;&gt;%1&lt;/a&gt;.</source>
        <translation>
            <numerusform>Програма записала %n зауваження для дорослих у файл &lt;a href=&quot;log&quot;&gt;%1&lt;/a&gt;.</numerusform>
            <numerusform>Програма записала %n зауваження для дорослих у файл &lt;a href=&quot;log&quot;&gt;%1&lt;/a&gt;.</numerusform>
            <numerusform>Програма записала %n зауважень для дорослих у файл &lt;a href=&quot;log&quot;&gt;%1&lt;/a&gt;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Program zapisał %n uwag w pliku %1</source>
        <translation>
            <numerusform>Програма записала %n зауваження у файл %1</numerusform>
            <numerusform>Програма записала %n зауваження у файл %1</numerusform>
            <numerusform>Програма записала %n зауважень у файл %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Enter otwiera plik</source>
        <translation>Enter відкриває файл</translation>
    </message>
</context>
<context>
    <name>drobinek::Jezyk</name>
    <message>
        <source>pl</source>
        <comment>code</comment>
        <extracomment>The code of this translation&apos;s language: uk, en.</extracomment>
        <translation>uk</translation>
    </message>
</context>
</TS>
