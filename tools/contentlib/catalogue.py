"""The emoji behind the object catalogue of the main puzzle (and of the
games that borrow its pictures). Each list is in file order: entry k is
picture i<k+1>. No emoji appears twice across good, other and the
alternates, so two different object numbers never look alike.
"""

# Everyday things a player names at a glance: clothes, music, games, desk,
# tools and the house.
GOOD = """
👓 🕶️ 🥽 🥼 🦺 👔 👕 👖 🧣 🧤 🧥 🧦 👗 👘 🥻 🩱 👙 👚 👛 👜 🎒 🩴 🥾 🥿 👑 💄 💍 💼
🌂 🪖 ⛑️ 🎷 🎸 🎹 🎺 🎻 🪕 🥁 🪘 🎤 🎧 📯 🪗 📻 🎯 🎳 🏓 🏸 🥊 ⛸️ 🎣 🤿 🎿 🛷 🥌 🏒
🏏 🪀 🪁 🎱 🔮 🎮 🕹️ 🎲 🧩 🧸 🪅 🪆 ♟️ 🃏 🎭 🖼️ 🎨 🧵 🧶 🎈 🎁 🎀 🏆 🏅 📱 💻 ⌨️ 🖥️
🖨️ 🖱️ 💾 💿 📷 🎥 ☎️ 📺 ⏰ ⌛ 🔋 🔌 💡 🔦 🕯️ 📚 📰 📜 🔖 🏷️ 💰 💳 ✉️ 📦 📫 📮 📝 📁
📅 📌 📎 📏 📐 ✂️ 🗑️ 🔒 🔨 🪓 ⛏️ 🛠️ 🗡️ 🏹 🛡️ 🪚 🔧 🪛 🔩 ⚙️ ⚖️ 🔗 🧰 🧲 🪜 🧪 🔬 🔭
📡 💊 🩹 🚪 🪞 🛏️ 🪑 🛁 🧴 🧹 🧺 🪣 🧽 🧯 🛒 🔔 🏮 🧭 ⚓ 🧷
""".split()

# The rest: signs, weather and nature's bits; a puzzle with "goodOnly" leaves
# them out.
OTHER = """
⚠️ 🚸 ⛔ 🚫 ♻️ ⚜️ 🔱 📛 🔰 ✅ ❌ ❓ ❗ 💯 ☢️ ☣️ ⚛️ ☯️ ☮️ ♈ ♉ ♊ ♋ ♌ ♍ ♎ ♏ ♐ ♑ ♒
🌀 🌈 ☀️ ⛄ 🔥 💧 🌊 ❄️ ⚡ ☄️ 💥 💫 🍀 🍁 🍂 🌵 🌾 🍄 🌰 🪨 🪵 💎 🪙 💠 🎐 🎏 🎎 🎃 🎄 🧨
""".split()

# Objects with several looks of one kind (shown when a puzzle uses
# alternates): 2 to 4 looks each.
ALTERNATES = [
    "❤️ 🧡 💛 💚", "📕 📗 📘 📙", "🍎 🍏", "🇫🇷 🇮🇹 🇯🇵 🇧🇷", "🔴 🟠 🟡 🟢", "🌒 🌓 🌔 🌕",
    "🕐 🕒 🕖 🕘", "⚽ 🏀 🏈 ⚾", "🚗 🚕 🚙", "🌲 🌳 🌴", "😺 😸 😻 😽", "🎵 🎶",
    "👟 👞 👠 👢", "🎩 👒 🧢 🎓", "☕ 🍵 🥤 🧋", "🔑 🗝️", "🐟 🐠 🐡", "🙈 🙉 🙊",
    "🍊 🍋", "🍓 🍒 🫐", "🐻 🐼 🐨", "🌷 🌹 🌻 🌼", "⭐ 🌟", "✏️ 🖊️ 🖋️ 🖍️",
]
ALTERNATES = [kind.split() for kind in ALTERNATES]

# Themed collections: folder name and pictures.
COLLECTIONS = {
    "animals": """
🐶 🐱 🐭 🐹 🐰 🦊 🐯 🦁 🐮 🐷 🐸 🐔 🐧 🐦 🦆 🦅 🦉 🐺 🐴 🦄 🐝 🦋 🐌 🐞 🐢 🐍 🦎 🦖 🐙 🦀
🐬 🐳 🦈 🐘 🦒 🦓 🦘 🦜 🦩 🦔
""".split(),
    "food": """
🍐 🍑 🥭 🍍 🥥 🥝 🍅 🍆 🥑 🥦 🌶️ 🌽 🥕 🧄 🥔 🥐 🍞 🥨 🧀 🥚 🥞 🍗 🌭 🍔 🍟 🍕 🌮 🍜 🍣 🍩
🍪 🎂 🧁 🍫 🍬 🍭 🍯 🍉 🍌 🍇
""".split(),
    "travel": """
🚌 🏎️ 🚓 🚑 🚒 🚚 🚜 🏍️ 🛵 🚲 🚂 🚁 ✈️ 🚀 🛸 ⛵ 🚤 🚢 🗽 🗼 🏰 🎡 🎢 🎠 ⛲ 🏝️ 🌋 ⛺ 🏠 🚦
""".split(),
}
