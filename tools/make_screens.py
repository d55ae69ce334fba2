#!/usr/bin/env python3
"""Writes the starter occasion screens, one NAME.BBS per screen code, into the
directory given (default: examples/board/screens).

Each screen is code page 437 text with CR LF line ends and the display codes
that the countdown screen uses: @CLS@ first, @XY@ colours (background X,
foreground Y), @PAUSE@ last; at most 80 visible columns and 23 rows.
"""
import os
import sys

# code: (name as shown, greeting, frame colour, title colour, motif lines)
SCREENS = {
    "NEWY": ("NEW YEAR'S DAY", "A happy and healthy new year to every caller!", "1E", "1F",
             ["\x0f  .  *  .  \x0f  .  *  .  \x0f", "  \\|/   1 2 : 0 0   \\|/  ", "\x0f  *  .  \x0f  .  *  .  \x0f"]),
    "FR13": ("FRIDAY THE 13TH", "Mind the ladders and the black cats today.", "04", "0C",
             ["   /\\_/\\        \x13 13 \x13", "  ( o.o )   beware...", "   > ^ <"]),
    "FULL": ("FULL MOON", "The moon is full tonight. Howl responsibly.", "01", "0F",
             ["      \xdc\xdb\xdb\xdb\xdb\xdc", "     \xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb", "      \xdf\xdb\xdb\xdb\xdb\xdf"]),
    "KING": ("MARTIN LUTHER KING DAY", "Remembering a dream of justice for all.", "1B", "1F",
             ["  \xc4\xc4\xc4 I have a dream \xc4\xc4\xc4"]),
    "LINC": ("LINCOLN'S BIRTHDAY", "Honest Abe was born on this day in 1809.", "1B", "1F",
             ["      \xdb\xdb\xdb\xdb", "     \xdb\xdb\xdb\xdb\xdb\xdb", "   \xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf"]),
    "VALE": ("VALENTINE'S DAY", "Send a note to someone you love today.", "4E", "4F",
             ["  \x03 \x03 \x03   be mine   \x03 \x03 \x03"]),
    "PRES": ("PRESIDENTS' DAY", "A day to remember the nation's leaders.", "1B", "1F",
             ["   \xfe \xfe \xfe  \xcd\xcd\xcd\xcd\xcd\xcd  \xfe \xfe \xfe"]),
    "WASH": ("WASHINGTON'S BIRTHDAY", "The first president was born on this day.", "1B", "1F",
             ["   \x18 cherry trees beware \x18"]),
    "ASHW": ("ASH WEDNESDAY", "Lent begins today.", "08", "07",
             ["        \xc5"]),
    "STPA": ("ST. PATRICK'S DAY", "May the luck of the Irish be with you!", "2E", "2F",
             ["    \x05   \x05   \x05   \x05   \x05"]),
    "SPRI": ("FIRST DAY OF SPRING", "The days grow longer and the flowers return.", "2E", "2F",
             ["   \x0f    \xe7  \xe7  \xe7  \xe7    \x0f"]),
    "PALM": ("PALM SUNDAY", "Peace be with you this Palm Sunday.", "2E", "2F",
             ["    \\\\|//    \\\\|//", "      |        |"]),
    "PASS": ("PASSOVER", "Chag Pesach Sameach to all who celebrate.", "1E", "1F",
             ["     \xdb\xdb  \xdb\xdb  \xdb\xdb  \xdb\xdb"]),
    "FOOL": ("APRIL FOOLS' DAY", "Do not believe everything you read today!", "5E", "5F",
             ["    \x01  \x02  \x01  \x02  \x01  \x02"]),
    "DLSS": ("DAYLIGHT SAVING TIME STARTS", "Clocks went forward: one hour less of sleep.", "3E", "3F",
             ["   \xda\xc4\xc4\xc4\xbf  +1 hour", "   \xb3 \x18 \xb3", "   \xc0\xc4\xc4\xc4\xd9"]),
    "GOOD": ("GOOD FRIDAY", "A quiet day of reflection.", "08", "07",
             ["        \xc5"]),
    "EAST": ("EASTER SUNDAY", "A joyful Easter to you and yours!", "5E", "5F",
             ["     \xdc\xdb\xdb\xdc    \xdc\xdb\xdb\xdc    \xdc\xdb\xdb\xdc", "     \xdf\xdb\xdb\xdf    \xdf\xdb\xdb\xdf    \xdf\xdb\xdb\xdf"]),
    "MOTH": ("MOTHER'S DAY", "Have you called your mother today?", "5E", "5F",
             ["    \x03 \xf4 flowers for mom \xf5 \x03"]),
    "ARME": ("ARMED FORCES DAY", "Thank you to all who serve.", "1B", "1F",
             ["   \x10 \x10 \x10  salute  \x11 \x11 \x11"]),
    "MEMO": ("MEMORIAL DAY", "Remembering those who gave their lives.", "1C", "1F",
             ["   \xc5   \xc5   \xc5   \xc5   \xc5"]),
    "FLAG": ("FLAG DAY", "Fly the flag proudly today.", "1C", "1F",
             ["   \xb3\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb", "   \xb3\xb1\xb1\xb1\xb1\xb1\xb1\xb1\xb1", "   \xb3"]),
    "SUMM": ("FIRST DAY OF SUMMER", "The longest day of the year. Enjoy the sun!", "6E", "6F",
             ["     \\  |  /", "    \xc4\xc4 \x0f \xc4\xc4", "     /  |  \\"]),
    "FATH": ("FATHER'S DAY", "Have you called your father today?", "3E", "3F",
             ["   \xcd\xcd\xcb\xcd\xcd  a tie for dad"]),
    "JUNT": ("JUNETEENTH", "Celebrating freedom, 19 June 1865.", "4E", "4F",
             ["   \xcd\xcd\xcd  \x0f  FREEDOM  \x0f  \xcd\xcd\xcd"]),
    "INDE": ("INDEPENDENCE DAY", "Happy Fourth of July! Enjoy the fireworks.", "1C", "1F",
             ["   *  \x0f   *   \x0f  *", "  \\|/     \\|/", "   *   *   *"]),
    "LABO": ("LABOR DAY", "A well-earned day off for all who work.", "1B", "1F",
             ["   \xda\xc4\xc4\xbf  take the day off  \xda\xc4\xc4\xbf"]),
    "AUTU": ("FIRST DAY OF AUTUMN", "The leaves are turning. Welcome, fall!", "6E", "6F",
             ["    \x06   \x05   \x06   \x05   \x06"]),
    "ROSH": ("ROSH HASHANAH", "Shana Tova: a good and sweet new year.", "1E", "1F",
             ["     \xe8  apples and honey  \xe8"]),
    "YOMK": ("YOM KIPPUR", "An easy fast to all who observe it.", "08", "0F",
             ["        \xfa  \xfa  \xfa"]),
    "COLU": ("COLUMBUS DAY", "Sailing the ocean blue since 1492.", "1B", "1F",
             ["       |\\", "       | \\", "    \xdc\xdc\xdc\xdc\xdc\xdc\xdc\xdc", "  ~~~~~~~~~~~~~~"]),
    "DLSF": ("DAYLIGHT SAVING TIME ENDS", "Clocks went back: one hour more of sleep.", "3E", "3F",
             ["   \xda\xc4\xc4\xc4\xbf  -1 hour", "   \xb3 \x19 \xb3", "   \xc0\xc4\xc4\xc4\xd9"]),
    "HALL": ("HALLOWEEN", "Trick or treat, caller!", "06", "0E",
             ["      \xdc\xdc\xdb\xdb\xdc\xdc", "     \xdb \x1e  \x1e \xdb", "     \xdb \\/\\/ \xdb", "      \xdf\xdf\xdf\xdf\xdf\xdf"]),
    "ELEC": ("ELECTION DAY", "Your vote is your voice. Go vote today!", "1C", "1F",
             ["   \xda\xc4\xc4\xc4\xc4\xc4\xbf", "   \xb3 \xfb X \xb3  ballot box", "   \xc0\xc4\xc4\xc4\xc4\xc4\xd9"]),
    "VETS": ("VETERANS DAY", "Honoring all who served.", "1B", "1F",
             ["   \x0f  thank you, veterans  \x0f"]),
    "THAN": ("THANKSGIVING DAY", "Happy Thanksgiving! Save some pie for the sysop.", "6E", "6F",
             ["       \xdc\xdb\xdb\xdb\xdc", "     \xdb\xdb \xea\xea \xdb\xdb  gobble", "       \xdf\xdb\xdb\xdb\xdf"]),
    "WINT": ("FIRST DAY OF WINTER", "The shortest day: the light returns tomorrow.", "1B", "1F",
             ["    *    \x0f    *    \x0f    *", "  \x0f    *    \x0f    *    \x0f"]),
    "HANU": ("HANUKKAH", "Happy Hanukkah: eight nights of light.", "1E", "1F",
             ["    \x18 \x18 \x18 \x18 \x18 \x18 \x18 \x18 \x18", "    \xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1"]),
    "XMEV": ("CHRISTMAS EVE", "Hang up your stocking and log off early!", "2E", "2F",
             ["        \x0f", "       /\x1e\\", "      /\x1e\x1e\x1e\\", "        \xdb"]),
    "XMAS": ("CHRISTMAS DAY", "Merry Christmas to every caller!", "4E", "4F",
             ["        \x0f", "       \x1e\x1e\x1e", "      \x1e\x1e\x1e\x1e\x1e", "     \x1e\x1e\x1e\x1e\x1e\x1e\x1e", "        \xdb"]),
    "NYEV": ("NEW YEAR'S EVE", "One more night of the old year. Celebrate safely!", "1E", "1F",
             ["   \x0f  10 9 8 7 6 5 4 3 2 1  \x0f"]),
    # The lists ca and gb.
    "CANA": ("CANADA DAY", "Happy Canada Day, eh! Enjoy the fireworks.", "4C", "4F",
             ["    \xdb\xdb\xdb\xdb    \x05    \xdb\xdb\xdb\xdb", "    \xdb\xdb\xdb\xdb   \x05\x05\x05   \xdb\xdb\xdb\xdb", "    \xdb\xdb\xdb\xdb    \xb3    \xdb\xdb\xdb\xdb"]),
    "VICT": ("VICTORIA DAY", "The May long weekend is here: enjoy it!", "1B", "1F",
             ["   \x0f  a long weekend in May  \x0f"]),
    "LABR": ("LABOUR DAY", "A well-earned day off for all who work.", "1B", "1F",
             ["   \xda\xc4\xc4\xbf  take the day off  \xda\xc4\xc4\xbf"]),
    "TRUT": ("NATIONAL DAY FOR TRUTH AND RECONCILIATION", "Every child matters.", "06", "0E",
             ["      \xdc\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdc", "      \xdb orange \xdb", "      \xdf\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdf"]),
    "STJB": ("SAINT-JEAN-BAPTISTE DAY", "Bonne Fete nationale du Quebec!", "1F", "1F",
             ["   \xda\xc4\xc4\xc4\xc2\xc4\xc4\xc4\xbf", "   \xb3 \x05 \xb3 \x05 \xb3", "   \xc3\xc4\xc4\xc4\xc5\xc4\xc4\xc4\xb4", "   \xb3 \x05 \xb3 \x05 \xb3", "   \xc0\xc4\xc4\xc4\xc1\xc4\xc4\xc4\xd9"]),
    "CIVI": ("CIVIC HOLIDAY", "A summer Monday off: head for the lake!", "3E", "3F",
             ["   ~~~~~  \x0f  ~~~~~  \x0f  ~~~~~"]),
    "GRND": ("GROUNDHOG DAY", "Did he see his shadow? Six more weeks, or spring?", "6E", "6F",
             ["       \xdc\xdb\xdb\xdc", "      \xdb o o\xdb", "      \xdf\xdb\xdb\xdb\xdb\xdf"]),
    "EASM": ("EASTER MONDAY", "One more day of Easter, and a day off.", "5E", "5F",
             ["     \xdc\xdb\xdb\xdc    \xdc\xdb\xdb\xdc", "     \xdf\xdb\xdb\xdf    \xdf\xdb\xdb\xdf"]),
    "REMD": ("REMEMBRANCE DAY", "At the eleventh hour: we will remember them.", "4C", "4F",
             ["      \x05   \x05   \x05", "     \x05 \x05 \x05 \x05 \x05 \x05", "      \x05   \x05   \x05"]),
    "BOXD": ("BOXING DAY", "Leftovers, the sales and the match. Enjoy!", "2E", "2F",
             ["    \xda\xc4\xc4\xc4\xc4\xc4\xc4\xbf", "    \xb3 \x03  \x03 \xb3", "    \xc0\xc4\xc4\xc4\xc4\xc4\xc4\xd9"]),
    "GUYF": ("GUY FAWKES NIGHT", "Remember, remember the fifth of November!", "06", "0E",
             ["     *   \x0f   *   \x0f   *", "        \x1e\x1e\x1e\x1e\x1e", "       \x1e\x1e\x1e\x1e\x1e\x1e\x1e"]),
    "MAYD": ("EARLY MAY BANK HOLIDAY", "A long weekend to welcome the summer.", "2E", "2F",
             ["      \xb3   \x05   \xb3   \x05   \xb3", "      \xb3 maypole dance \xb3"]),
    "WHIT": ("WHIT MONDAY", "A Whitsun holiday to you and yours.", "1E", "1F",
             ["        \x0f  \x0f  \x0f"]),
    "SPBH": ("SPRING BANK HOLIDAY", "A long weekend at the end of May. Enjoy!", "2E", "2F",
             ["   \x05   \x05   \x05   \x05   \x05"]),
    "SUBH": ("AUGUST BANK HOLIDAY", "The last long weekend of the summer.", "6E", "6F",
             ["     \\  |  /", "    \xc4\xc4 \x0f \xc4\xc4   bank holiday", "     /  |  \\"]),
    "BANK": ("EXTRA BANK HOLIDAY", "A day off by royal proclamation. Enjoy it!", "1E", "1F",
             ["      \x0f \x0f \x0f  by royal command  \x0f \x0f \x0f"]),
    "NEWS": ("NEW YEAR'S DAY (SUBSTITUTE DAY)", "New Year's Day fell at the weekend: today is the day off.", "1E", "1F",
             ["\x0f  .  *  .  \x0f  .  *  .  \x0f", "   a day off in lieu"]),
    "XMSS": ("CHRISTMAS DAY (SUBSTITUTE DAY)", "Christmas fell at the weekend: the day off is today.", "2E", "2F",
             ["        \x06", "       \x06\x06\x06", "      \x06\x06\x06\x06\x06   substitute day", "        \xdb"]),
    "BOXS": ("BOXING DAY (SUBSTITUTE DAY)", "Boxing Day fell at the weekend: enjoy today instead.", "2E", "2F",
             ["    \xda\xc4\xc4\xc4\xc4\xc4\xc4\xbf", "    \xb3 \x03  \x03 \xb3  substitute day", "    \xc0\xc4\xc4\xc4\xc4\xc4\xc4\xd9"]),
    "BURN": ("BURNS NIGHT", "Fair fa' your honest, sonsie face! Enjoy the haggis.", "1B", "1F",
             ["   \xda\xc4\xc4\xc4\xc4\xbf  haggis, neeps", "   \xc0\xc4\xc4\xc4\xc4\xd9  and tatties"]),
    "DAVI": ("ST DAVID'S DAY", "Dydd Gwyl Dewi Hapus! Happy St David's Day.", "2E", "2F",
             ["     \x05  daffodils and leeks  \x05"]),
    "GEOR": ("ST GEORGE'S DAY", "Happy St George's Day to every caller!", "4F", "4F",
             ["        \xdb\xdb", "   \xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb", "        \xdb\xdb"]),
    "PANC": ("SHROVE TUESDAY", "Pancake day! Lemon and sugar, or something bolder?", "6E", "6F",
             ["      \xdc\xdc\xdc\xdc\xdc\xdc\xdc\xdc", "     \xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb", "      \xdf\xdf\xdf\xdf\xdf\xdf\xdf\xdf"]),
    "REMS": ("REMEMBRANCE SUNDAY", "We will remember them.", "4C", "4F",
             ["      \x05   \x05   \x05"]),
    "ANDR": ("ST ANDREW'S DAY", "Happy St Andrew's Day to every caller!", "1F", "1F",
             ["     \\      /", "       \\  /", "        \\/", "        /\\", "       /  \\", "     /      \\"]),
}

WIDTH = 60  # inside the frame
INDENT = " " * 9


def framed(content, frame, text):
    """One frame row: the border in the frame colour, `content` centred."""
    return (INDENT + "@" + frame + "@\xba@" + text + "@" + content.center(WIDTH) +
            "@" + frame + "@\xba@0F@")


def screen(code):
    name, greeting, frame, text, motif = SCREENS[code]
    art_width = max(len(line) for line in motif)
    art = [line.ljust(art_width) for line in motif]
    lines = ["@CLS@", "", "",
             INDENT + "@" + frame + "@\xc9" + "\xcd" * WIDTH + "\xbb@0F@",
             framed("", frame, text),
             framed(name, frame, text),
             framed("\xc4" * (len(name) + 4), frame, text),
             framed("", frame, text)]
    lines += [framed(line, frame, text) for line in art]
    lines += [framed("", frame, text),
              framed(greeting, frame, text),
              framed("", frame, text),
              INDENT + "@" + frame + "@\xc8" + "\xcd" * WIDTH + "\xbc@0F@",
              "", "@PAUSE@"]
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "examples", "board", "screens")
    os.makedirs(out, exist_ok=True)
    for code in SCREENS:
        with open(os.path.join(out, code + ".BBS"), "wb") as f:
            f.write(screen(code))


if __name__ == "__main__":
    main()
