"""The parts make_assets.py builds the game's resource files from, one module a kind."""
