# The key script of a seeded random game, for the scripts that compare games:
#   awk -v seed=N -v n=KEYS [-v mute=1] -f scripts/random-keys.awk
# Mostly trips and trades, so that games run their thirty days, with stray
# keys between them and now and then a text with commas, blanks and letters
# outside ASCII; with mute=1, now and then Ctrl+M too.
BEGIN {
  srand(seed)
  split("action up down left right soft1 soft2 back 0 1 2 3 4 5 6 7 8 9 star hash", k, " ")
  for (i = 0; i < n; ) {
    r = rand()
    if (r < 0.35) {                      # a trip: Jet, a district, go
      print "action"; for (d = int(rand() * 8); d > 0; d--) print "down"; print "action"; i += 3
    } else if (r < 0.55) {               # the market: pick rows, trade an amount, leave
      print "up"; for (d = int(rand() * 4); d > 0; d--) print "down"
      print (rand() < 0.5 ? "action" : "soft1"); print "text " int(rand() * 50); print "action"; print "back"; i += 6
    } else if (r < 0.6) {
      print "text Zoë, " int(rand() * 100000); i++
    } else if (mute && r < 0.61) {
      print "mute"; i++
    } else {
      print k[1 + int(rand() * length(k))]; i++
    }
  }
}
