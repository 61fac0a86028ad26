// The export opened by a real spreadsheet program: LibreOffice Calc, headless, imports it
// as a spreadsheet set up for Polish does (UTF-8, fields split at ";", Polish numbers),
// and the cells it made are read back from the flat document it writes: text in columns,
// the question's date a date, the seconds numbers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "results/wyniki.h"
#include "support/text_file.h"

using namespace drobinek;
namespace fs = std::filesystem;

namespace {

struct Cell {
    std::string type;   // office:value-type: string, float, date, percentage, ...
    std::string value;  // office:value or office:date-value
    std::string text;   // what the cell shows
};
using Row = std::vector<Cell>;

// The rows of the first table of a flat OpenDocument spreadsheet.
std::vector<Row> Rows(const std::string& fods) {
    std::vector<Row> rows;
    const std::regex row(R"re(<table:table-row[^>]*>([\s\S]*?)</table:table-row>)re");
    const std::regex cell(R"re(<table:table-cell([^>]*?)(/>|>([\s\S]*?)</table:table-cell>))re");
    const std::regex attr(R"re(([\w:-]+)="([^"]*)")re");
    const std::regex para(R"re(<text:p>([\s\S]*?)</text:p>)re");
    for (std::sregex_iterator r(fods.begin(), fods.end(), row), end; r != end; ++r) {
        Row out;
        const std::string body = (*r)[1];
        for (std::sregex_iterator c(body.begin(), body.end(), cell); c != end; ++c) {
            Cell one;
            int repeated = 1;
            const std::string attrs = (*c)[1];
            for (std::sregex_iterator a(attrs.begin(), attrs.end(), attr); a != end; ++a) {
                if ((*a)[1] == "office:value-type") one.type = (*a)[2];
                if ((*a)[1] == "office:value" || (*a)[1] == "office:date-value") one.value = (*a)[2];
                if ((*a)[1] == "table:number-columns-repeated") repeated = std::min(std::atoi((*a)[2].str().c_str()), 50);
            }
            const std::string inner = (*c)[3];
            std::smatch p;
            if (std::regex_search(inner, p, para)) one.text = p[1];
            for (int i = 0; i < repeated; ++i) out.push_back(one);
        }
        rows.push_back(out);
    }
    return rows;
}

// Runs the program with these arguments and waits; its exit code.
int RunProgram(const std::vector<std::string>& args, const fs::path& home) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("LANG", "pl_PL.UTF-8", 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Spreadsheet, readsTheExportInColumnsWithDatesAndNumbers) {
    std::string t = (fs::temp_directory_path() / "drobinek-calc-XXXXXX").string();
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    const fs::path dir = t;

    const PlikWynikow f = ParseResults(std::string(kNaglowekWynikow) +
                                       "\n2026-12-16 09:00:00,4,4 5,5@700 4@3050,0,2,6,1,Linia,12\n"
                                       "2026-12-16 09:00:09,4,4 5,4@1000,1\n"
                                       "2026-12-16 09:00:19,5,4 5,,,2,6,0,Domino\n");
    const CivilTime today{2026, 12, 16, 12, 0, 0};
    const std::string text =
        ExportText(Summarise(f, Okres::Dzis, today), {{"Zuzia Żółć", &f.questions}}, Okres::Dzis, today);
    std::ofstream(dir / "eksport.csv", std::ios::binary) << text;

    // Separator ";", quote '"', UTF-8 (76), from the first line, Polish (1045); the
    // detection of special numbers left off, as the import dialog starts.
    const int rc = RunProgram({"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + (dir / "profil").string(),
                        "--infilter=CSV:59,34,76,1,,1045,false,false", "--convert-to", "fods", "--outdir",
                        dir.string(), (dir / "eksport.csv").string()},
                       dir);
    ASSERT_EQ(rc, 0) << "LibreOffice Calc (libreoffice-calc-nogui, see scripts/install-deps) converts the export";
    ASSERT_TRUE(fs::exists(dir / "eksport.fods"));
    const std::vector<Row> rows = Rows(test::Read(dir / "eksport.fods"));
    ASSERT_GE(rows.size(), 13u);

    // The numbers: a header and one row per number, each field in its own column.
    ASSERT_GE(rows[0].size(), 12u);
    EXPECT_EQ(rows[0][0].text, "liczba");
    EXPECT_EQ(rows[0][1].text, "pytania z odpowiedzią");
    EXPECT_EQ(rows[0][4].text, "mediana czasu do dobrej odpowiedzi (s)");
    const Row& four = rows[1 + 4];
    ASSERT_GE(four.size(), 12u);
    EXPECT_EQ(four[0].type, "float");
    EXPECT_EQ(four[0].value, "4");
    EXPECT_EQ(four[1].value, "2");
    EXPECT_EQ(four[3].value, "50");
    EXPECT_EQ(four[4].type, "float");  // "2,0": a number, read with the Polish comma
    EXPECT_EQ(four[4].value, "2");
    EXPECT_EQ(four[10].value, "1");  // 4 taken for 5 once

    // The questions, after an empty row and their header.
    std::size_t q = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0].text == "dziecko") q = i + 1;
    ASSERT_GT(q, 0u);
    ASSERT_GE(rows.size(), q + 3);
    const Row& first = rows[q];
    ASSERT_GE(first.size(), 12u);
    EXPECT_EQ(first[0].text, "Zuzia Żółć");
    EXPECT_EQ(first[1].type, "date");  // a date, not text
    EXPECT_EQ(first[1].value, "2026-12-16");
    EXPECT_EQ(first[2].text, "09:00:00");
    EXPECT_EQ(first[4].text, "4 5");
    EXPECT_EQ(first[5].text, "5@700 4@3050");
    EXPECT_EQ(first[6].text, "pomyłka");
    EXPECT_EQ(first[7].type, "float");
    EXPECT_EQ(first[7].value, "3.1");
    EXPECT_EQ(first[11].text, "Linia");
    // The automatic level's rung: a number in its own column, none at the adult's settings.
    ASSERT_GE(first.size(), 13u);
    EXPECT_EQ(rows[q - 1][12].text, "szczebel");
    EXPECT_EQ(first[12].type, "float");
    EXPECT_EQ(first[12].value, "12");
    if (rows[q + 2].size() > 12) {
        EXPECT_EQ(rows[q + 2][12].value, "");
    }
    EXPECT_EQ(rows[q + 2][6].text, "bez odpowiedzi");
    fs::remove_all(dir);
}

}  // namespace
