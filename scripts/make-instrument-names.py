#!/usr/bin/env python3
"""Writes data/乐器名翻译.txt, the instrument names with their Chinese
translations that ship beside the program: one line per instrument, in
instrument order, each the English name exactly as the MIDI component spells
it (read from note_engine/instrument_names.cpp), a blank and the
translation; GBK, lines ending in CR LF.

    python3 scripts/make-instrument-names.py
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent

CHINESE = """
大钢琴 明亮的钢琴 电子大钢琴 酒吧钢琴 电钢琴1 电钢琴2 羽管键琴 击弦古钢琴 钢片琴 钟琴
八音盒 颤音琴 马林巴 木琴 管钟 扬琴 击杆风琴 打击式风琴 摇滚风琴 教堂管风琴
簧管风琴 手风琴 口琴 探戈手风琴 尼龙弦吉他 钢弦吉他／爵士电吉他 清音电吉他 闷音电吉他 过载电吉他 失真电吉他
吉他泛音 原声贝司 指弹电贝司 拨片电贝司 无品贝司 击弦贝司1 击弦贝司2 合成贝司1 合成贝司2 小提琴
中提琴 大提琴 低音提琴 弦乐震音 弦乐拨奏 竖琴 定音鼓 弦乐合奏1 弦乐合奏2 合成弦乐1
合成弦乐2 合唱“啊”音 人声“哦”音 合成人声 管弦乐齐奏 小号 长号 大号 弱音小号 圆号
铜管组 合成铜管1 合成铜管2 高音萨克斯 中音萨克斯 次中音萨克斯 上低音萨克斯 双簧管 英国管 巴松管
单簧管 短笛 长笛 竖笛 排箫 吹瓶 尺八 口哨 陶笛 合成主音1（方波）
合成主音2（锯齿波） 合成主音3（汽笛风琴） 合成主音4（吹管） 合成主音5（吉他） 合成主音6（人声） 合成主音7（五度） 合成主音8（贝司加主音） 合成音色1（新世纪） 合成音色2（温暖） 合成音色3（复音）
合成音色4（合唱） 合成音色5（弓弦） 合成音色6（金属） 合成音色7（光环） 合成音色8（扫掠） 合成效果1（雨声） 合成效果2（音轨） 合成效果3（水晶） 合成效果4（大气） 合成效果5（明亮）
合成效果6（鬼怪） 合成效果7（回声） 合成效果8（科幻） 西塔尔 班卓琴 三味线 十三弦筝 卡林巴 风笛 民间提琴
唢呐 叮当铃 阿哥哥鼓 钢鼓 木鱼 太鼓 通通鼓 合成鼓 反向镲 吉他换把杂音
呼吸声 海浪声 鸟鸣 电话铃 直升机 鼓掌 枪声
""".split()


def main():
    source = (ROOT / "note_engine" / "instrument_names.cpp").read_text(encoding="utf-8")
    table = source[source.index("kNames = {"):source.index("};")]
    names = re.findall(r'"([^"]*)"', table)
    assert len(names) == 127 == len(CHINESE), (len(names), len(CHINESE))
    lines = ["// 乐器名翻译：每行一个乐器，英文名须与程序里的写法完全一致，后面是中文译名。",
             "// 以“//”开头的行是注释。"]
    lines += [f"{english} {chinese}" for english, chinese in zip(names, CHINESE)]
    out = ROOT / "data" / "乐器名翻译.txt"
    out.parent.mkdir(exist_ok=True)
    out.write_bytes("\r\n".join(lines).encode("gbk") + b"\r\n")
    print(f"wrote {out} ({len(names)} instruments)")


if __name__ == "__main__":
    main()
