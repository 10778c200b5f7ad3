// A bowl full of supporters, under its floodlights.
Square(4, Cobble * 1.08)
#macro Oval(Radius, Height) superellipsoid { <.62, .04> rotate x * 90 scale <Radius + .22, Height, Radius> } #end
// The point of such an oval in the direction Turn.
#macro OnOval(Radius, Turn)
  #local Way = vrotate(x, y * Turn);
  (Way * <Radius + .22, 0, Radius> / pow(pow(abs(Way.x), 2 / .62) + pow(abs(Way.z), 2 / .62), .31))
#end
union {
  intersection { object { Oval(1.05, .014) } plane { -y, 0 } Paint(Tile) }
  box {
    <-.95, 0, -.62>, <.95, .02, .62>
    pigment { gradient x color_map { [.5 srgb Leaf / 255] [.5 srgb Grass / 255] } scale .38 }
    finish { diffuse .9 }
  }
  Kerb(-.92, -.59, .92, .59, .023, Trim)
  Block(<-.012, 0, -.58>, <.012, .023, .58>, Trim)
  Hoop(y * .018, .2, .011, Trim)
  #for (End, 0, 1)
    union {
      Kerb(.62, -.3, .92, .3, .0235, Trim)
      Drum(<.9, 0, -.16>, .012, .2, Trim)
      Drum(<.9, 0, .16>, .012, .2, Trim)
      Rod(<.9, .2, -.16>, <.9, .2, .16>, .012, Trim)
      rotate y * 180 * End
    }
  #end
  #for (I, 0, 7)
    union { Person(0, (mod(I, 2) ? Red : Yellow)) scale .7 translate <-.55 + I * .18, .02, Between(-.25, .5)> }
  #end
  #for (Row, 0, 4)
    #declare Inner = 1.02 + Row * .11;
    #declare Level = .1 + Row * .095;
    difference {
      object { Oval(Inner + .115, Level) }
      object { Oval(Inner, 5) } plane { y, 0 }
      Paint((mod(Row, 2) ? Sky : Blue))
    }
    #for (Turn, 0, 359, 4)
      #if (rand(Random) < .7)
        #declare Seat = OnOval(Inner + .055, Turn) + y * Level;
        Ball(Seat + y * .025, <.03, .04, .03>, Festive[int(rand(Random) * 4)])
        Ball(Seat + y * .08, .022, <250, 204, 168>)
      #end
    #end
  #end
  difference { object { Oval(1.62, .6) } object { Oval(1.56, 5) } plane { y, 0 } Paint(Trim) }
  #for (Turn, 0, 359, 9)
    #declare Chord = OnOval(1.62, Turn + 1) - OnOval(1.62, Turn - 1);
    union {
      object { Arch(0, 0, .15, .3, .008) Paint(Navy) }
      Block(<-.09, .4, -.01>, <.09, .5, .02>, (mod(Turn, 2) ? Red : Ochre))
      rotate y * (180 - degrees(atan2(Chord.z, Chord.x)))
      translate
      OnOval(1.62, Turn)
    }
  #end
  #for (Turn, 250, 380, 18) Flag(OnOval(1.59, Turn) + y * .55, .45, Festive[mod(Turn / 18, 3)]) #end
  Put(2, 2, 0)
}
#for (Corner, 0, 3)
  #declare Foot = <2, 0, 2> + vrotate(<1.72, 0, 1.68>, y * 90 * Corner);
  #if (Corner != 2)
    union {
      Taper(0, .05, .025, 1.5, Steel)
      Block(<-.2, 1.42, -.04>, <.2, 1.7, .02>, Slate)
      #for (X, -.13, .14, .13) #for (Y, 1.49, 1.65, .14) sphere { <X, Y, -.015>, .055 Glow(<255, 246, 200>) } #end #end
      rotate y * (45 + 35 * sin(radians(90 * Corner))) translate Foot
    }
  #end
#end
union {
  Drum(0, .13, .08, Navy)
  cone { y * .08, .08, y * .18, .02 Gloss(Gold) }
  cone { y * .18, .03, y * .36, .11 Gloss(Gold) }
  torus { .11, .014 rotate x * 90 scale <1.3, .6, 1> rotate y * 45 translate y * .29 Gloss(Gold) }
  Put(.26, .26, 0)
}
