// A log sauna, with a jetty from which to cool off in the pond.
Lawn(2) Pond(.72, .6, .56, .45)
union {
  LogWalls(.95, .52, .7, Timber * 1.25)
  object { GableRoof(.9, 1.03, .34, Boards(Pine), Grass) rotate -y * 90 translate <.99, .54, -.14> }
  union { Door(.3, Pine) Panes(.68, .24, .22, .13, 2, 1, Trim) translate -z * .035 }
  union { Panes(.35, .24, .25, .13, 2, 1, Trim) translate -z * .035 OnLeft(.7) }
  Chimney(<.6, .75, .45>, .35) Smoke(<.6, 1.22, .45>)
  Put(.85, 1.15, 0)
}
Deck(1, .55, 1.3, 1.1, .08) Deck(1.3, .85, 1.9, 1.1, .08)
union {
  cylinder { 0, y * .2, .24 Boards(Pine) }
  cylinder { 0, y * .203, .21 Ripples(Sky) }
  Hoop(y * .05, .24, .008, Iron)
  Hoop(y * .15, .24, .008, Iron)
  Person(<-.07, 0, .07>, Coral) Person(<.09, 0, -.04>, Coral)
  Put(1.66, .4, 0)
}
Birch(<.3, 0, 1.72>, 1.1)
LogPile(<.42, 0, 1.25>, .3, .036, 4)
Reeds(<.2, 0, .9>)
object { Bird(Yellow) rotate y * 20 translate <.6, .01, .55> }
